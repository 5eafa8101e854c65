/*
 * Builds triangle meshes for simple solids by stepping through angles and grid rows, adding a
 * vertex per sample with its normal and texture coordinates. Each shape fills a local Builder,
 * joins neighbouring vertices through Triangle or Quad, and ends with Build, which hands the
 * arrays to a new Mesh. Curved walls repeat their first column of vertices at the end of the
 * circle, because the seam needs texture coordinates 0 and 1 at the same position.
 */
#include "platform/render/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace {
// Collects vertices and triangles; each triangle is wound to face the way its vertex
// normals point, so no shape can come out inside-out.
struct Builder {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
    vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  // The cross product gives the side the triangle faces; if it opposes the summed vertex normals,
  // swapping two indices turns it over. A triangle with no area gives 0 and is kept as it came.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex &va = vertices[a], &vb = vertices[b], &vc = vertices[c];
    Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
    if (Vector3::Dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // The corners must follow the outline, in either direction: the quad is cut along a-c, and a
  // crossed order would give overlapping triangles.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Moves both arrays out, so a Builder is good for one mesh.
  std::shared_ptr<Mesh> Build() { return std::make_shared<Mesh>(std::move(vertices), std::move(indices)); }
};

// A flat round cap at height y facing `up` (+1) or down (-1), in `rings` bands from the
// centre out.
void Cap(Builder& b, float radius, float y, float up, int segments, int rings = 1) {
  // This is how a Cone, whose top radius is 0, goes without an upper cap.
  if (radius <= 0) return;
  Vector3 n{0, up, 0};
  std::uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
  std::uint32_t inner = centre;  // first vertex of the band's inner circle
  for (int ring = 1; ring <= rings; ++ring) {
    const float r = static_cast<float>(ring) / static_cast<float>(rings);
    // Taken before the circle's vertices are added, so it is the index of the first of them; it
    // becomes `inner` for the next band.
    const auto outer = static_cast<std::uint32_t>(b.vertices.size());
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
      float c = std::cos(a) * r, s = std::sin(a) * r;
      std::uint32_t v = b.Add({c * radius, y, s * radius}, n, {0.5f + 0.5f * c, 0.5f - 0.5f * s});
      if (i == 0) continue;
      // The innermost band is a fan around the single centre vertex; the later ones join two
      // circles. With 40 segments and 1 ring that makes 1 + 41 vertices and 40 triangles.
      if (ring == 1) {
        b.Triangle(centre, v - 1, v);
      } else {
        const auto k = static_cast<std::uint32_t>(i);
        b.Quad(inner + k - 1, v - 1, v, inner + k);
      }
    }
    inner = outer;
  }
}
}  // namespace

namespace MeshShapes {
std::shared_ptr<Mesh> Box(Vector3 size) {
  Builder b;
  Vector3 h = size * 0.5f;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two axes spanning the face.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    // u is chosen so that it is never parallel to n, which keeps this product a unit axis.
    Vector3 v = Vector3::Cross(n, u);
    auto corner = [&](float su, float sv) {
      // For size (2, 4, 6), h is (1, 2, 3), and corner(1, 1) on the +X face is (1, 1, 1) scaled to
      // (1, 2, 3).
      Vector3 p = Vector3::Scale(n + u * su + v * sv, h);
      return b.Add(p, n, {0.5f + 0.5f * su, 0.5f - 0.5f * sv});
    };
    // The four calls may run in any order, which changes the vertex numbering but not the shape,
    // since each returns the index of its own corner. Faces share no vertices, so their normals
    // stay sharp at the edges.
    b.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
  }
  return b.Build();
}

std::shared_ptr<Mesh> Frustum(float bottomRadius, float topRadius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  float y0 = -height * 0.5f, y1 = height * 0.5f;
  // The side's normal leans by the slope so light falls on a cone as on a cone.
  float slope = (bottomRadius - topRadius) / std::max(height, 1e-6f);
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segments);
    float a = 2 * Mathf::PI * t;
    float c = std::cos(a), s = std::sin(a);
    // With radii 1 and 0 and height 2 the slope is 0.5: the normal (1, 0.5) is at right angles to
    // the side, which runs (-1, 2).
    Vector3 n = Vector3{c, slope, s}.Normalized();
    std::uint32_t bottom = b.Add({c * bottomRadius, y0, s * bottomRadius}, n, {t, 1});
    std::uint32_t top = b.Add({c * topRadius, y1, s * topRadius}, n, {t, 0});
    // Each step adds a bottom and a top vertex, so the previous pair lies two indices back.
    if (i > 0) b.Quad(bottom - 2, bottom, top, top - 2);
  }
  Cap(b, bottomRadius, y0, -1, segments);
  Cap(b, topRadius, y1, 1, segments);
  return b.Build();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  return Frustum(radius, radius, height, segments);
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) { return Frustum(radius, 0, height, segments); }

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  // With a single ring the same band would be both the top and the bottom pole, so two is the
  // least that closes the sphere.
  rings = std::max(rings, 2);
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float polar = Mathf::PI * v;
    for (int i = 0; i <= segments; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(segments);
      float a = 2 * Mathf::PI * u;
      Vector3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
      std::uint32_t idx = b.Add(n * radius, n, {u, v});
      if (r > 0 && i > 0) {
        std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
        // The vertex at the same angle one row nearer the top. A pole row is segments + 1 vertices
        // at one point, so a quad there would include a triangle without area; the pole cases
        // leave it out.
        std::uint32_t above = idx - row;
        if (r == 1)
          b.Triangle(above - 1, idx - 1, idx);  // the top pole
        else if (r == rings)
          b.Triangle(above - 1, idx - 1, above);  // the bottom pole
        else
          b.Quad(above - 1, idx - 1, idx, above);
      }
    }
  }
  return b.Build();
}

std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  Builder b;
  std::uint32_t row = static_cast<std::uint32_t>(sides + 1);
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(segments);
    float a = 2 * Mathf::PI * u;
    Vector3 out{std::cos(a), 0, std::sin(a)};
    for (int j = 0; j <= sides; ++j) {
      float v = static_cast<float>(j) / static_cast<float>(sides);
      float t = 2 * Mathf::PI * v;
      // The tube's circle is spanned by the outward direction and the Y axis, so n is a unit
      // vector and also serves as the offset from the tube's centre line.
      Vector3 n = out * std::cos(t) + Vector3{0, std::sin(t), 0};
      std::uint32_t idx = b.Add(out * radius + n * tubeRadius, n, {u, v});
      if (i > 0 && j > 0) b.Quad(idx - row - 1, idx - 1, idx, idx - row);
    }
  }
  return b.Build();
}

std::shared_ptr<Mesh> Disc(float radius, int segments, int rings) {
  Builder b;
  // Cap divides by both counts without checking them, so they are limited here.
  Cap(b, radius, 0, 1, std::max(segments, 3), std::max(rings, 1));
  return b.Build();
}
}  // namespace MeshShapes
