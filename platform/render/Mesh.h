#pragma once
// Triangles with normals and texture coordinates, kept on the CPU and uploaded to the
// GPU the first time they are drawn. Front faces wind so that (b - a) x (c - a) points out.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;  // v down: 0 at the top of a texture
};

class Mesh {
 public:
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  Vector3 boundsMin() const { return boundsMin_; }
  Vector3 boundsMax() const { return boundsMax_; }
  // Every vertex has the same normal (a disc, a quad): light across its face changes only
  // with the view.
  bool flat() const { return flat_; }

  // Renderer side: binds the mesh's vertex array (uploading it into the window's context
  // on first use) and returns the index count to draw.
  int Bind() const;

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Vector3 boundsMin_;
  Vector3 boundsMax_;
  bool flat_ = false;
  mutable unsigned vao_ = 0;
  mutable unsigned buffers_[2] = {0, 0};
  mutable int generation_ = 0;
};
