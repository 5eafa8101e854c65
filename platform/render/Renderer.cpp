/*
 * Draws a frame in a fixed order: clear, solid meshes, see-through meshes, trails and particles,
 * then the overlay passes, and finally an optional read-back before the window presents. The
 * lighting programs are assembled from shared GLSL pieces, and each mesh picks one by its
 * material's lighting and the renderer's shading mode. Overlay passes and the screen cover are
 * kept outside the instances, so every Renderer shares them. The stages also share GL state: each
 * sets what it needs and puts back depth writing, which the next clear depends on.
 */
#include "platform/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorBatch.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Shader.h"
#include "platform/render/Trail.h"
#include "platform/render/Window.h"

namespace {
// The three lighting programs share their vertex inputs and the per-object uniforms; the
// light itself is one piece of GLSL, run per pixel or per vertex.
const char* kVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uTextureScale;
out vec2 vUv;
// Places the vertex on screen with its texture coordinates; answers where it is in the world.
vec4 Place() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vUv = aUv * uTextureScale;
  gl_Position = uViewProjection * world;
  return world;
}
)";

// Must come first in a fragment program: GLSL ES has no default float precision there, so the
// precision line has to precede the first float.
const char* kFragmentInputs = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
in vec2 vUv;
out vec4 fragColor;
)";

// What the light does to a surface: its colour times `shade`, plus `highlight`, plus `rim`
// of the way towards white.
const char* kLightMix = R"(
struct Light {
  vec3 shade;
  vec3 highlight;
  float rim;
};
vec3 Lit(vec3 base, Light light) {
  return base * light.shade + light.highlight + mix(base, vec3(1.0), 0.5) * light.rim;
}
)";

// Soft look: wrapped Lambert so shadowed sides keep some shape, a sky-to-ground ambient,
// a gentle highlight and a rim that keeps silhouettes clear against the table. `n` and `v`
// (towards the eye) are unit vectors. FlatShade works out the same shade on the CPU.
const char* kLightAt = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uSpecular;
uniform float uRim;
Light LightAt(vec3 n, vec3 v) {
  float ndl = dot(n, uToLight);
  float diffuse = max(ndl, 0.0) * 0.6 + (ndl * 0.5 + 0.5) * 0.2;
  vec3 ambient = uAmbient * mix(0.7, 1.0, n.y * 0.5 + 0.5);
  // Powers by repeated products: pow() costs a log and an exp per fragment on a software
  // renderer.
  vec3 h = normalize(uToLight + v);
  float s = max(dot(n, h), 0.0);
  float s2 = s * s;
  float s6 = s2 * s2 * s2;
  float s12 = s6 * s6;
  float s24 = s12 * s12;
  float s48 = s24 * s24;
  float edge = 1.0 - max(dot(n, v), 0.0);
  return Light(ambient + uLightColor * diffuse, uLightColor * (s48 * uSpecular * step(0.0, ndl)),
               edge * edge * edge * uRim);
}
)";

// The normal is passed on unnormalised; the fragment side has to normalise it anyway, since
// interpolation between vertices shortens it.
const char* kPerPixelVertex = R"(
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
  vWorldPosition = Place().xyz;
  vNormal = uNormalMatrix * aNormal;
}
)";

// Lights each pixel from its own normal and position, so highlights stay round even on coarse
// meshes.
const char* kPerPixelFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  Light light = LightAt(normalize(vNormal), normalize(uCameraPosition - vWorldPosition));
  fragColor = vec4(min(Lit(base.rgb, light) + uEmission, vec3(1.0)), base.a);
}
)";

// Calling Place inside the argument also writes gl_Position and vUv, so it must stay even if the
// light stops needing the position. Highlights are only as fine as the mesh's vertices, which is
// where extra rings in a flat shape help.
const char* kPerVertexVertex = R"(
out vec3 vShade;
out vec3 vHighlight;
out float vRim;
void main() {
  Light light = LightAt(normalize(uNormalMatrix * aNormal), normalize(uCameraPosition - Place().xyz));
  vShade = light.shade;
  vHighlight = light.highlight;
  vRim = light.rim;
}
)";

// Only the light is interpolated; the texture is still read per pixel and keeps its detail.
// Rebuilding the Light lets both lit programs share Lit.
const char* kPerVertexFragment = R"(
in vec3 vShade;
in vec3 vHighlight;
in float vRim;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  fragColor = vec4(min(Lit(base.rgb, Light(vShade, vHighlight, vRim)) + uEmission, vec3(1.0)), base.a);
}
)";

// The position Place returns is not needed here, only the outputs it writes.
const char* kUnlitVertex = R"(
void main() { Place(); }
)";

// Also used for flat meshes that are lit once per draw; their uColor already includes the shade.
const char* kUnlitFragment = R"(
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  fragColor = vec4(base.rgb + uEmission, base.a);
}
)";

// `id` identifies a pass for removal, and `order` is the key the list stays sorted by, lowest
// drawn first.
struct OverlayPass {
  int id;
  int order;
  std::function<void()> draw;
};

// Built on first use, so a pass can be added during static initialisation without depending on
// which file is set up first.
std::vector<OverlayPass>& OverlayPasses() {
  static std::vector<OverlayPass> passes;
  return passes;
}

// Empty means no cover. While set, it replaces the background colour and keeps meshes, effects and
// batched overlays off the screen.
std::optional<Color> g_cover;
const ProcessReset resetCover([] { g_cover.reset(); });

// Climbs to the root by recursion; the parent stands on the left, so a point passes through the
// local matrix first. Nothing is cached, so the cost grows with the depth of the hierarchy.
Matrix4 WorldMatrix(const Transform* t) {
  Matrix4 local = Matrix4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  return t->parent() ? WorldMatrix(t->parent()) * local : local;
}

// Where the object is drawn: its world matrix carried along its glide between fixed steps.
Matrix4 DrawnMatrix(const Transform* t) {
  const std::optional<Transform::DrawnShift> shift = t->DrawnShiftNow();
  if (!shift) return WorldMatrix(t);
  // Read from right to left: place the object in the world, move `from` to the origin, turn, then
  // move the origin to `to`. A point at `from` thus lands exactly on `to`, and the rest turns
  // around it. With no turn, from (1, 0, 0) to (1.5, 0, 0) shifts everything by 0.5 in x.
  return Matrix4::TRS(shift->to, shift->turn, Vector3::one()) * Matrix4::TRS(-shift->from, {}, Vector3::one()) *
         WorldMatrix(t);
}

// The shade of LightAt (kLightAt) for a face whose normal is `n` (a unit vector): what a
// flat face lit once per draw is multiplied by.
Color FlatShade(Vector3 n, Vector3 toLight, Color lightColor, Color ambient) {
  // These constants repeat the ones in kLightAt and must change together with them, or flat meshes
  // would no longer match their lit neighbours. Highlight and rim are left out, as both depend on
  // the eye.
  const float ndl = Vector3::Dot(n, toLight);
  // A face towards the light gets 0.6 + 0.2 = 0.8, one side-on 0.1 and one facing away 0, so the
  // shade falls off past the edge of the light instead of stopping there.
  const float diffuse = std::max(ndl, 0.0f) * 0.6f + (ndl * 0.5f + 0.5f) * 0.2f;
  const float sky = Mathf::Lerp(0.7f, 1.0f, n.y * 0.5f + 0.5f);
  return {ambient.r * sky + lightColor.r * diffuse, ambient.g * sky + lightColor.g * diffuse,
          ambient.b * sky + lightColor.b * diffuse};
}

std::shared_ptr<Texture> SolidTexture(Color c) {
  PixelImage img(1, 1, c);
  return img.ToTexture();
}

// A round, soft-edged dot for particles.
std::shared_ptr<Texture> DotTexture() {
  const int size = 32;
  PixelImage img(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The 0.5 samples pixel centres, which keeps the dot symmetric. d is 1 on the inscribed
      // circle, and the corners beyond it are clamped to alpha 0.
      float d = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f) / (size * 0.5f);
      float a = Mathf::Clamp01(1 - d);
      // An S-curve: halfway out a is 0.5 and so is the alpha, with a flat slope at the centre and
      // at the rim.
      img.Set(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  }
  return img.ToTexture();
}

// Solid along the middle, fading out to both edges of the ribbon.
std::shared_ptr<Texture> RibbonTexture() {
  const int width = 32;
  PixelImage img(width, 1);
  for (int x = 0; x < width; ++x) {
    // Runs across the ribbon from about -0.97 to 0.97, so the outermost pixels keep an alpha of
    // about 0.06.
    float u = (x + 0.5f) / width * 2 - 1;
    img.Set(x, 0, {1, 1, 1, Mathf::Clamp01(1 - u * u)});
  }
  return img.ToTexture();
}
}  // namespace

// One of the lighting programs and where its uniforms are (-1 for those it does without,
// which GL then ignores).
struct Renderer::MeshProgram {
  // GLSL wants the version directive ahead of all other code, so it is added here and the pieces
  // themselves must not contain one.
  MeshProgram(const std::string& name, const std::string& vertex, const std::string& fragment)
      : shader(name, ("#version 300 es\n" + vertex).c_str(), ("#version 300 es\n" + fragment).c_str()),
        viewProjection(shader.Uniform("uViewProjection")),
        model(shader.Uniform("uModel")),
        normalMatrix(shader.Uniform("uNormalMatrix")),
        textureScale(shader.Uniform("uTextureScale")),
        toLight(shader.Uniform("uToLight")),
        lightColor(shader.Uniform("uLightColor")),
        ambient(shader.Uniform("uAmbient")),
        cameraPosition(shader.Uniform("uCameraPosition")),
        specular(shader.Uniform("uSpecular")),
        rim(shader.Uniform("uRim")),
        color(shader.Uniform("uColor")),
        emission(shader.Uniform("uEmission")) {}

  // Declared first because members are initialised in this order, and the locations below are
  // looked up in the finished shader.
  Shader shader;
  int viewProjection, model, normalMatrix, textureScale;
  int toLight, lightColor, ambient, cameraPosition, specular, rim;
  int color, emission;
};

// Auto settles on a mode once, from whether the window renders in software; a mode given
// explicitly is kept.
Renderer::Renderer(Window& window, Shading shading)
    : window_(window),
      shading_(shading != Shading::Auto ? shading : (window.SoftwareRenderer() ? Shading::Light : Shading::Full)),
      batch_(std::make_unique<ColorBatch>()),
      whiteTexture_(SolidTexture(Color::white())),
      particleTexture_(DotTexture()),
      trailTexture_(RibbonTexture()) {
  // Held as std::string so that `+` can join the literals that follow.
  const std::string vertexInputs = kVertexInputs, fragmentInputs = kFragmentInputs;
  // Indexed by the Lighting value, which is how DrawMeshes finds the program. kLightMix must
  // precede kLightAt, since it declares the Light struct that LightAt returns.
  programs_[static_cast<int>(Lighting::PerPixel)] = std::make_unique<MeshProgram>(
      "lit per pixel", vertexInputs + kPerPixelVertex, fragmentInputs + kLightMix + kLightAt + kPerPixelFragment);
  programs_[static_cast<int>(Lighting::PerVertex)] =
      std::make_unique<MeshProgram>("lit per vertex", vertexInputs + kLightMix + kLightAt + kPerVertexVertex,
                                    fragmentInputs + kLightMix + kPerVertexFragment);
  programs_[static_cast<int>(Lighting::Unlit)] =
      std::make_unique<MeshProgram>("unlit", vertexInputs + kUnlitVertex, fragmentInputs + kUnlitFragment);
}

// Defaulted here because destroying the owned programs needs the full MeshProgram type, which is
// defined above.
Renderer::~Renderer() = default;

// upper_bound puts a new pass after those of equal order, so ties draw in the order they were
// added: 10 added to 0, 10, 20 goes just before 20. Ids start at 1 and are not handed out again
// after a removal.
int Renderer::AddOverlayPass(int order, std::function<void()> draw) {
  static int nextId = 1;
  auto& passes = OverlayPasses();
  auto at =
      std::upper_bound(passes.begin(), passes.end(), order, [](int o, const OverlayPass& p) { return o < p.order; });
  passes.insert(at, {nextId, order, std::move(draw)});
  return nextId++;
}

// An id that is not in the list is ignored. A pass may call this while overlays are being drawn.
void Renderer::RemoveOverlayPass(int id) {
  std::erase_if(OverlayPasses(), [id](const OverlayPass& p) { return p.id == id; });
}

void Renderer::SetScreenCover(std::optional<Color> cover) { g_cover = cover; }

std::optional<Color> Renderer::ScreenCover() { return g_cover; }

void Renderer::Render() {
  int w = window_.Width(), h = window_.Height();
  glViewport(0, 0, w, h);
  Camera* camera = Camera::main();
  Color bg = g_cover ? *g_cover : camera ? camera->backgroundColor : Color::black();
  // glClear respects the depth mask, so with writing off the old depth values would survive.
  glDepthMask(GL_TRUE);
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Under a cover the passes still run (so what they draw gets ready and what they animate
  // moves on) into a batch that draws nothing.
  batch_->SetDrawing(!g_cover);
  if (camera) {
    if (g_cover) {
      // Only loads what the meshes need, so the first frame after the cover lifts does not have to
      // load it all at once.
      PrepareMeshes();
    } else {
      DrawMeshes(*camera);
    }
    DrawEffects(*camera);
  }
  // Runs without a camera too, so screens made of overlays alone still appear.
  DrawOverlays();
  batch_->SetDrawing(true);
  if (capture_) {
    // Allocated again only when the window's size changes; glReadPixels needs room for w * h * 4
    // bytes.
    if (lastFrame_.width() != w || lastFrame_.height() != h) lastFrame_ = PixelImage(w, h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Must come before Present, since the back buffer's content is undefined after a swap.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, lastFrame_.rgba().data());
    lastFrame_.FlipRows();  // GL hands rows over bottom first
    auto& px = lastFrame_.rgba();
    // Solid meshes are drawn without blending and write their own alpha, so the frame may hold
    // values below 255.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // a screen has no holes
  }
  window_.Present();
}

void Renderer::DrawMeshes(const Camera& camera) {
  Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  Vector3 cameraPosition = camera.transform()->DrawnPosition();
  // This light and ambient apply when the scene has no Light.
  Vector3 toLight = Vector3{-0.3f, 1.0f, -0.4f}.Normalized();
  Color lightColor{1, 1, 1};
  Color ambient{0.36f, 0.38f, 0.44f};
  if (const Light* light = Light::main()) {
    // The light's direction is the way it travels, while the shaders want the way back towards it,
    // as a unit vector.
    toLight = -light->direction().Normalized();
    lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                  light->color.b * light->intensity};
    ambient = light->ambientColor;
  }
  // Uniform values belong to a program, so the frame's values go to each one before any mesh is
  // drawn.
  for (const auto& p : programs_) {
    if (!p->shader.ok()) continue;
    p->shader.Use();
    glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(p->toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(p->lightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(p->ambient, ambient.r, ambient.g, ambient.b);
    glUniform3f(p->cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
  }
  // The texture binds in `draw` act on the active unit, and unit 0 is where a sampler uniform
  // points by default.
  glActiveTexture(GL_TEXTURE0);

  // Starts empty so the first draw selects its program: the loop above leaves whichever came last
  // in use. After that, a switch happens only when the program changes.
  const MeshProgram* used = nullptr;
  auto draw = [&](const MeshRenderer& r) {
    const Material& m = *r.material;
    Lighting lighting = m.lighting;
    // Unlit materials keep their program in either mode; only per-pixel lighting is stepped down.
    if (shading_ == Shading::Light && lighting == Lighting::PerPixel) lighting = Lighting::PerVertex;
    // One normal stands for the whole mesh, so a single shade per draw replaces lighting at the
    // vertices, and the cheaper unlit program is enough.
    const bool litOnce = shading_ == Shading::Light && lighting == Lighting::PerVertex && r.mesh->flat();
    if (litOnce) lighting = Lighting::Unlit;
    const MeshProgram& p = *programs_[static_cast<int>(lighting)];
    if (!p.shader.ok()) return;
    if (&p != used) {
      p.shader.Use();
      used = &p;
    }
    Matrix4 world = DrawnMatrix(r.transform());
    float normals[9];
    world.NormalMatrix(normals);
    Color color = m.color;
    if (litOnce) {
      // Reading front() relies on a flat mesh having at least one vertex.
      const Vector3 n = r.mesh->vertices().front().normal;
      // The matrix is stored by columns, as GL takes it below, so a row is read at steps of 3.
      // Normalising removes the scale that the matrix may bring in.
      const Vector3 turned = Vector3{normals[0] * n.x + normals[3] * n.y + normals[6] * n.z,
                                     normals[1] * n.x + normals[4] * n.y + normals[7] * n.z,
                                     normals[2] * n.x + normals[5] * n.y + normals[8] * n.z}
                                 .Normalized();
      const Color shade = FlatShade(turned, toLight, lightColor, ambient);
      // The shade leaves alpha alone, as transparency does not depend on light. With ambient 0.36
      // and white light straight onto an upward face, red 0.5 becomes 0.5 * (0.36 + 0.8) = 0.58.
      color = {color.r * shade.r, color.g * shade.g, color.b * shade.b, color.a};
    }
    // A mirrored object turns its triangles over.
    float det = world.at(0, 0) * (world.at(1, 1) * world.at(2, 2) - world.at(1, 2) * world.at(2, 1)) -
                world.at(0, 1) * (world.at(1, 0) * world.at(2, 2) - world.at(1, 2) * world.at(2, 0)) +
                world.at(0, 2) * (world.at(1, 0) * world.at(2, 1) - world.at(1, 1) * world.at(2, 0));
    // Scale (-1, 1, 1) gives a determinant of -1 and needs the other winding, or culling would
    // remove the visible side. Two mirrored axes cancel out and keep the normal one.
    glFrontFace(det < 0 ? GL_CCW : GL_CW);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, world.m);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normals);
    glUniform4f(p.color, color.r, color.g, color.b, color.a);
    glUniform3f(p.emission, m.emission.r, m.emission.g, m.emission.b);
    glUniform2f(p.textureScale, m.textureScale.x, m.textureScale.y);
    glUniform1f(p.specular, m.specular);
    glUniform1f(p.rim, m.rim);
    unsigned texture = m.mainTexture ? m.mainTexture->glName() : 0;
    // The white pixel stands in for a missing texture: multiplying by 1 leaves uColor as it is,
    // and the shaders need no branch.
    glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture_->glName());
    // Returns the number of indices and leaves the mesh's arrays bound; the null pointer in the
    // draw call means offset 0 in the bound index buffer.
    int count = r.mesh->Bind();
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  };

  // Front faces wind clockwise on screen in this left-handed world.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Solid meshes nearest first, so what they hide fails the depth test before it is shaded;
  // see-through ones farthest first, so each blends over what lies behind it.
  std::vector<std::pair<float, const MeshRenderer*>> solid, seeThrough;
  Vector3 forward = camera.transform()->forward();
  for (const MeshRenderer* r : MeshRenderer::All()) {
    if (!r->IsVisible()) continue;
    // Distance along the view direction to the object's origin, not to its nearest surface, so the
    // order is approximate for large or overlapping meshes.
    const float depth = Vector3::Dot(r->transform()->position() - cameraPosition, forward);
    (r->material->transparent() ? seeThrough : solid).push_back({depth, r});
  }
  // A stable sort keeps objects of equal depth in creation order, so they do not swap places
  // between frames.
  std::stable_sort(solid.begin(), solid.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, r] : solid) draw(*r);
  if (!seeThrough.empty()) {
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    glEnable(GL_BLEND);
    // The separate alpha factors keep an opaque target opaque: a + 1 * (1 - a) = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are still tested against the solid ones but leave no depth, so they do
    // not cut holes in each other or in the effects drawn later.
    glDepthMask(GL_FALSE);
    for (const auto& [depth, r] : seeThrough) draw(*r);
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
  // `draw` leaves the winding of the last mesh behind, which may be the mirrored one.
  glFrontFace(GL_CW);
}

// Bind and glName are called for the loading they may do; their results are not used.
void Renderer::PrepareMeshes() {
  for (const MeshRenderer* r : MeshRenderer::All()) {
    if (!r->IsVisible()) continue;
    r->mesh->Bind();
    if (r->material->mainTexture) r->material->mainTexture->glName();
  }
  glBindVertexArray(0);
}

void Renderer::DrawEffects(const Camera& camera) {
  const auto trails = Trail::All();
  const auto bursts = ParticleBurst::All();
  if (trails.empty() && bursts.empty()) return;
  Vector3 cameraPosition = camera.transform()->DrawnPosition();
  Quaternion q = camera.transform()->DrawnRotation();
  batch_->Begin(camera.ProjectionMatrix() * camera.ViewMatrix());
  glEnable(GL_DEPTH_TEST);
  // Ribbons and quads have no back, so they must show from either side.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (Trail* t : trails) {
    // Sampling goes on while the object is inactive; only the drawing is skipped.
    t->Sample(Time::time());
    if (t->gameObject()->activeInHierarchy()) t->AppendTo(*batch_, trailTexture_->glName(), cameraPosition);
  }
  for (ParticleBurst* b : bursts) {
    // Particles age here, by one frame's time per Render call, so rendering twice in a frame would
    // move them twice as fast. They move on under a cover as well.
    b->Step(Time::deltaTime());
    // The camera's right and up axes span each quad, which turns it towards the viewer.
    b->AppendTo(*batch_, particleTexture_->glName(), q * Vector3::right(), q * Vector3::up());
  }
  // Must come before depth writing is switched back on, so the batched quads are drawn with the
  // state set above.
  batch_->Flush();
  glDepthMask(GL_TRUE);
}

void Renderer::DrawOverlays() {
  // With no depth test, a later pass simply covers an earlier one, so the list's order decides
  // what is on top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Renderer2D::BeginPass(*batch_, window_.Width(), window_.Height());
  // A pass may add or remove passes; the ones removed meanwhile are skipped.
  std::vector<OverlayPass> passes = OverlayPasses();
  // Walking a copy keeps the loop valid when a pass changes the list, and keeps the running
  // function alive if it removes itself. Passes added meanwhile wait for the next frame.
  for (const OverlayPass& p : passes) {
    const auto& live = OverlayPasses();
    if (std::none_of(live.begin(), live.end(), [&](const OverlayPass& l) { return l.id == p.id; })) continue;
    p.draw();
  }
  Renderer2D::EndPass();
}

// Saves the frame kept by the last Render that ran with capture_ on; it draws nothing itself.
// WritePng logs its own failures, so none is logged again here.
bool Renderer::WriteScreenshot(const std::string& path) const {
  if (lastFrame_.width() == 0) {
    Log::Error("No frame was drawn, so no screenshot was written to " + path);
    return false;
  }
  if (!lastFrame_.WritePng(path)) return false;
  Log::Info("Screenshot written: " + path);
  return true;
}
