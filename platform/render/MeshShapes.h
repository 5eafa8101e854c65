#pragma once
// The shapes the game's art is built from, centred on the origin with Y up.
#include <memory>

#include "platform/render/Mesh.h"

namespace MeshShapes {
std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
// A round solid from y = -height/2 (bottomRadius) to +height/2 (topRadius), with caps.
std::shared_ptr<Mesh> Frustum(float bottomRadius, float topRadius, float height, int segments = 40);
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 40);
// Base at y = -height/2, apex at +height/2.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 40);
std::shared_ptr<Mesh> Sphere(float radius, int segments = 32, int rings = 16);
// A ring lying in the XZ plane around the Y axis.
std::shared_ptr<Mesh> Torus(float radius, float tubeRadius, int segments = 48, int sides = 16);
// A flat round face in the XZ plane, facing +Y; texture coordinates map it like a plate.
// More than one ring puts vertices across the face too, for lighting per vertex.
std::shared_ptr<Mesh> Disc(float radius, int segments = 64, int rings = 1);
}  // namespace MeshShapes
