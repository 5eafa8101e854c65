/*
 * Checks generated meshes by their geometry alone, with no window or drawing. One table-driven
 * test puts each listed shape through the same checks of bounds, normals, texture coordinates and
 * winding. The tests after it cover what is particular to a shape: the torus tube, the flat()
 * answer, the rings of a disc and the slope of a cone. Meshes are built afresh in each test, so
 * the tests share no state.
 */
#include "platform/render/MeshShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace {
struct ShapeCase {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vector3 boundsMin;
  Vector3 boundsMax;
  bool closed;  // a solid: every triangle faces away from the centre
};

// Compares each axis with EXPECT, so one bad vector reports all its wrong components.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(MeshShapesTest, EveryShapeHasItsSizeUnitNormalsTextureCoordinatesAndOutwardFaces) {
  const ShapeCase cases[] = {
      {"box",
       [] {
         // Bounds are centred on the origin, so a size of 2, 1, 4 spans -1 to 1, -0.5 to 0.5 and
         // -2 to 2.
         return MeshShapes::Box({2, 1, 4});
       },
       {-1, -0.5f, -2},
       {1, 0.5f, 2},
       true},
      {"cylinder", [] { return MeshShapes::Cylinder(0.5f, 2, 32); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
      {"cone", [] { return MeshShapes::Cone(1, 3, 32); }, {-1, -1.5f, -1}, {1, 1.5f, 1}, true},
      {"frustum", [] { return MeshShapes::Frustum(1, 0.5f, 1, 32); }, {-1, -0.5f, -1}, {1, 0.5f, 1}, true},
      {"sphere", [] { return MeshShapes::Sphere(2, 32, 16); }, {-2, -2, -2}, {2, 2, 2}, true},
      {"torus", [] { return MeshShapes::Torus(2, 0.5f, 32, 16); }, {-2.5f, -0.5f, -2.5f}, {2.5f, 0.5f, 2.5f}, false},
      {"disc", [] { return MeshShapes::Disc(3, 32); }, {-3, 0, -3}, {3, 0, 3}, false},
      {"disc in rings", [] { return MeshShapes::Disc(3, 32, 5); }, {-3, 0, -3}, {3, 0, 3}, false},
  };
  for (const ShapeCase& c : cases) {
    auto mesh = c.make();
    ASSERT_TRUE(mesh) << c.name;
    ASSERT_FALSE(mesh->indices().empty()) << c.name;
    ASSERT_EQ(mesh->indices().size() % 3, 0u) << c.name;
    ExpectNear(mesh->boundsMin(), c.boundsMin, c.name + " bounds min");
    ExpectNear(mesh->boundsMax(), c.boundsMax, c.name + " bounds max");
    for (const Vertex& v : mesh->vertices()) {
      ASSERT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f) << c.name;
      ASSERT_GE(v.uv.x, -1e-4f) << c.name;
      ASSERT_LE(v.uv.x, 1 + 1e-4f) << c.name;
      ASSERT_GE(v.uv.y, -1e-4f) << c.name;
      ASSERT_LE(v.uv.y, 1 + 1e-4f) << c.name;
    }
    int faces = 0;
    const auto& vs = mesh->vertices();
    const auto& is = mesh->indices();
    for (std::size_t i = 0; i < is.size(); i += 3) {
      const Vertex &a = vs[is[i]], &b = vs[is[i + 1]], &d = vs[is[i + 2]];
      // The cross product follows the index order, so its direction gives the winding and its
      // length is twice the triangle's area. A triangle with no area has no direction to test.
      Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
      if (face.Magnitude() < 1e-7f) continue;  // the point of a cone
      ++faces;
      // Winding and vertex normals must agree, or a face would be lit from the side it does not
      // show.
      ASSERT_GT(Vector3::Dot(face, a.normal + b.normal + d.normal), 0) << c.name << " triangle " << i / 3;
      // For a convex solid around the origin, the triangle's centre is itself an outward
      // direction. That fails for the torus, whose inner faces look towards the axis, and for a
      // disc at y = 0, where the dot product is 0.
      if (c.closed) {
        Vector3 centre = (a.position + b.position + d.position) / 3;
        ASSERT_GT(Vector3::Dot(face, centre), 0) << c.name << " triangle " << i / 3 << " faces inwards";
      }
    }
    // Keeps a mesh made only of skipped triangles from passing.
    EXPECT_GT(faces, 0) << c.name;
  }
}

TEST(MeshShapesTest, TheDiscFacesUpAndTheTorusTubeIsRound) {
  // The meshes are held here: a range-for over a temporary's member would walk freed
  // vertices once the temporary mesh is gone.
  auto disc = MeshShapes::Disc(1);
  auto torus = MeshShapes::Torus(2, 0.5f);
  for (const Vertex& v : disc->vertices()) ExpectNear(v.normal, {0, 1, 0}, "disc normal");
  for (const Vertex& v : torus->vertices()) {
    // The nearest point on the ring of radius 2: drop the height, then rescale. A vertex at (2.5,
    // 0, 0) gives (2, 0, 0), which is 0.5 away.
    Vector3 ringPoint = Vector3{v.position.x, 0, v.position.z}.Normalized() * 2;
    EXPECT_NEAR(Vector3::Distance(v.position, ringPoint), 0.5f, 1e-3f);
  }
}

// Rings across a disc only add vertices: the same face, mapped like a plate, with a circle
// of vertices at every ring.
TEST(MeshShapesTest, OnlyShapesWithOneNormalAreFlat) {
  EXPECT_TRUE(MeshShapes::Disc(2)->flat());
  EXPECT_TRUE(MeshShapes::Disc(6, 96, 24)->flat());
  for (const auto& curved : {MeshShapes::Box(), MeshShapes::Sphere(1), MeshShapes::Cylinder(1, 1),
                             MeshShapes::Cone(1, 1), MeshShapes::Torus(1, 0.2f), MeshShapes::Frustum(1, 0.5f, 1)}) {
    EXPECT_FALSE(curved->flat());
  }
  // One vertex a hair off the others' normal is still curved.
  std::vector<Vertex> vertices(3, Vertex{{0, 0, 0}, {0, 1, 0}, {0, 0}});
  // All three vertices share one position, so only their normals can decide the answer. A tilt of
  // 0.001 must already count as curved.
  vertices[2].normal = Vector3{0, 1, 0.001f}.Normalized();
  EXPECT_FALSE(Mesh(vertices, {0, 1, 2}).flat());
  vertices[2].normal = {0, 1, 0};
  EXPECT_TRUE(Mesh(vertices, {0, 1, 2}).flat());
}

TEST(MeshShapesTest, ADiscInRingsCoversThePlainDiscsFace) {
  auto area = [](const Mesh& m) {
    float sum = 0;
    const auto& vs = m.vertices();
    const auto& is = m.indices();
    for (std::size_t i = 0; i < is.size(); i += 3) {
      sum += 0.5f *
             Vector3::Cross(vs[is[i + 1]].position - vs[is[i]].position, vs[is[i + 2]].position - vs[is[i]].position)
                 .Magnitude();
    }
    return sum;
  };
  // Both discs need the same 32 segments: a 32-sided polygon of radius 3 covers about 28.09, a
  // true circle 28.27.
  auto plain = MeshShapes::Disc(3, 32);
  auto rings = MeshShapes::Disc(3, 32, 4);
  EXPECT_NEAR(area(*rings), area(*plain), 1e-3f);
  std::set<int> radii;
  for (const Vertex& v : rings->vertices()) {
    // Dividing by the diameter, 6, maps x from -3..3 to 0..1; v runs against z, so z = 3 gives 0.
    EXPECT_NEAR(v.uv.x, 0.5f + v.position.x / 6, 1e-4f);
    EXPECT_NEAR(v.uv.y, 0.5f - v.position.z / 6, 1e-4f);
    // Rounded to whole hundredths so that float noise within a ring falls into one set entry. Four
    // rings of a radius 3 disc lie 0.75 apart, giving 75 to 300, plus the centre at 0.
    radii.insert(static_cast<int>(std::lround(Vector3{v.position.x, 0, v.position.z}.Magnitude() * 100)));
  }
  EXPECT_EQ(radii, (std::set<int>{0, 75, 150, 225, 300}));
}

TEST(MeshShapesTest, AConeLeansItsNormalsUp) {
  // A cone's sides face partly up, so light from above falls on them.
  auto cone = MeshShapes::Cone(1, 1);
  int sides = 0;
  for (const Vertex& v : cone->vertices()) {
    if (std::fabs(v.normal.y) > 0.99f) continue;  // the base
    ++sides;
    // With radius and height both 1 the side slopes at 45 degrees, so the normal's y is 1/√2,
    // about 0.707.
    EXPECT_NEAR(v.normal.y, 1 / std::sqrt(2.0f), 1e-3f);
  }
  EXPECT_GT(sides, 0);
}
}  // namespace
