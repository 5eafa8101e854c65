// The bare reference for the windowed match: SDL2 + GLES 3.0 alone, a 540x960 window
// without multisampling, drawing the meshes of a match (the table with its base, pillar,
// edge and four holes, and eight tops of eleven parts plus a gun barrel each, with the
// arena's segment counts) with a flat shader, both faces, and no frame cap.
//
//   bare_render FRAMES   prints "frames N" after N presented frames
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// A handle to one vertex array and the number of indices to draw from it. Copies share the same GL
// object, so parts can hold a mesh by value.
struct Mesh {
  GLuint vao = 0;
  GLsizei count = 0;
};

// A profile of (radius, height) points turned around the vertical axis.
Mesh Lathe(const std::vector<std::pair<float, float>>& profile, int segments) {
  std::vector<float> vertices;
  std::vector<unsigned> indices;
  const int rows = static_cast<int>(profile.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
    for (const auto& [r, y] : profile) vertices.insert(vertices.end(), {r * std::cos(a), y, r * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    for (int p = 0; p + 1 < rows; ++p) {
      const unsigned a = static_cast<unsigned>(s * rows + p), b = a + static_cast<unsigned>(rows);
      indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glBindVertexArray(0);
  m.count = static_cast<GLsizei>(indices.size());
  return m;
}

Mesh Disc(float r, int segments) { return Lathe({{0, 0}, {r, 0}}, segments); }
// The profile starts and ends on the axis, so both ends are closed, and the height is centred on
// 0: h = 0.08 spans -0.04 to 0.04.
Mesh Cylinder(float r, float h, int segments) {
  return Lathe({{0, -h / 2}, {r, -h / 2}, {r, h / 2}, {0, h / 2}}, segments);
}
// The same closed profile with two radii; a top radius of 0 makes a cone.
Mesh Frustum(float bottom, float top, float h, int segments) {
  return Lathe({{0, -h / 2}, {bottom, -h / 2}, {top, h / 2}, {0, h / 2}}, segments);
}
Mesh Torus(float radius, float tube, int segments, int sides) {
  std::vector<std::pair<float, float>> ring;
  // The last point repeats the first to close the tube, so 12 sides give 13 profile points.
  for (int i = 0; i <= sides; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    ring.push_back({radius + tube * std::cos(a), tube * std::sin(a)});
  }
  return Lathe(ring, segments);
}
Mesh Sphere(float r, int segments, int rings) {
  std::vector<std::pair<float, float>> arc;
  for (int i = 0; i <= rings; ++i) {
    // Runs from -90 to 90 degrees, pole to pole; with 10 rings, i = 5 gives angle 0, the equator.
    const float a = 3.1415926f * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
    arc.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return Lathe(arc, segments);
}

GLuint Program() {
  const char* vs =
      "#version 300 es\nlayout(location = 0) in vec3 p; uniform mat4 m;\n"
      "void main() { gl_Position = m * vec4(p, 1.0); }\n";
  const char* fs =
      "#version 300 es\nprecision mediump float; uniform vec4 c; out vec4 o;\n"
      "void main() { o = c; }\n";
  GLuint program = glCreateProgram();
  for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    glAttachShader(program, s);
  }
  glLinkProgram(program);
  return program;
}

// Column-major view-projection of a camera at (0, 17, -12) looking at the table's middle.
void ViewProjection(float out[16], float x, float z) {
  const float eye[3] = {0, 17, -12};
  float f[3] = {-eye[0], -eye[1], -eye[2]};
  float len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  for (float& v : f) v /= len;
  float s[3] = {f[2], 0, -f[0]};  // forward x up
  len = std::sqrt(s[0] * s[0] + s[2] * s[2]);
  s[0] /= len;
  s[2] /= len;
  const float u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
  const float view[16] = {s[0],
                          u[0],
                          -f[0],
                          0,
                          s[1],
                          u[1],
                          -f[1],
                          0,
                          s[2],
                          u[2],
                          -f[2],
                          0,
                          -(s[0] * eye[0] + s[1] * eye[1] + s[2] * eye[2]) + s[0] * x + s[2] * z,
                          -(u[0] * eye[0] + u[1] * eye[1] + u[2] * eye[2]) + u[0] * x + u[2] * z,
                          (f[0] * eye[0] + f[1] * eye[1] + f[2] * eye[2]) - f[0] * x - f[2] * z,
                          1};
  const float t = 1.0f / std::tan(62.0f * 3.1415926f / 360.0f), aspect = 540.0f / 960.0f, n = 0.3f, fa = 200.0f;
  const float proj[16] = {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (fa + n) / (n - fa), -1, 0, 0, 2 * fa * n / (n - fa),
                          0};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += proj[k * 4 + r] * view[c * 4 + k];
      out[c * 4 + r] = v;
    }
  }
}
}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : 300;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) return 1;
  SDL_GL_SetSwapInterval(0);
  GLuint program = Program();
  glUseProgram(program);
  const GLint matrix = glGetUniformLocation(program, "m"), colour = glGetUniformLocation(program, "c");

  struct Part {
    Mesh mesh;
    float y;
  };
  const float radius = 22;
  std::vector<Part> table = {{Disc(radius, 96), 0},
                             {Frustum(radius * 0.75f, radius, 1, 96), -0.5f},
                             {Frustum(3, radius * 0.6f, 8, 48), -5},
                             {Torus(radius, 0.18f, 96, 12), 0}};
  const Mesh hole = Disc(1.9f, 40), holeRim = Torus(1.95f, 0.1f, 40, 10);
  std::vector<Part> top = {{Disc(0.42f, 32), 0.02f},
                           {Frustum(0.1f, 0, 0.16f, 20), 0.08f},
                           {Torus(0.11f, 0.035f, 20, 8), 0.16f},
                           {Frustum(0.11f, 0.72f, 0.44f, 48), 0.38f},
                           {Cylinder(0.82f, 0.08f, 48), 0.63f},
                           {Torus(0.82f, 0.07f, 48, 12), 0.66f},
                           {Frustum(0.8f, 0.25f, 0.2f, 64), 0.77f},
                           {Cylinder(0.26f, 0.06f, 24), 0.88f},
                           {Cylinder(0.07f, 0.32f, 16), 1.05f},
                           {Sphere(0.12f, 16, 10), 1.24f},
                           {Cylinder(0.09f, 0.55f, 16), 0.9f}};

  glEnable(GL_DEPTH_TEST);
  float vp[16];
  ViewProjection(vp, 0, 0);
  auto draw = [&](const Mesh& m, float x, float y, float z, float shade) {
    float mvp[16];
    for (int i = 0; i < 16; ++i) mvp[i] = vp[i];
    for (int r = 0; r < 4; ++r) mvp[12 + r] = vp[r] * x + vp[4 + r] * y + vp[8 + r] * z + vp[12 + r];
    glUniformMatrix4fv(matrix, 1, GL_FALSE, mvp);
    glUniform4f(colour, shade, 0.5f, 1 - shade, 1);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
  };
  for (long frame = 0; frame < frames; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.1f, 0.1f, 0.15f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Part& p : table) draw(p.mesh, 0, p.y, 0, 0.2f);
    for (float hx : {-11.3f, 11.3f}) {
      for (float hz : {-11.3f, 11.3f}) {
        draw(hole, hx, 0.02f, hz, 0);
        draw(holeRim, hx, 0.03f, hz, 0.9f);
      }
    }
    for (int t = 0; t < 8; ++t) {
      const float a = 6.2831853f * (static_cast<float>(t) + static_cast<float>(frame) * 0.002f) / 8;
      for (const Part& p : top) draw(p.mesh, 6 * std::cos(a), p.y, 6 * std::sin(a), static_cast<float>(t) / 8);
    }
    SDL_GL_SwapWindow(window);
  }
  std::printf("frames %ld\n", frames);
  return 0;
}
