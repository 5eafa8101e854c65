#pragma once
// Draws a mesh with a material where its object's Transform puts it.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Registry.h"

class MeshRenderer : public Component, public Registry<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)), material(std::move(mat)) {}

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  bool enabled = true;

  // Enabled, with something to draw, on an object shown in the scene.
  bool IsVisible() const;
};
