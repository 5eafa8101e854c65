/*
 * Keeps the triangles in memory and mirrors them in GL buffers on demand. The constructor works
 * out bounds and flatness once, as the vertices do not change afterwards. Bind uploads on first
 * use and again whenever the window's context generation has moved on, which is why the CPU copy
 * stays after the upload.
 */
#include "platform/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/Window.h"

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
  if (vertices_.empty()) return;
  // Starting from a real vertex rather than zero keeps the box tight: x from 2 to 5 must not give
  // a minimum of 0.
  boundsMin_ = boundsMax_ = vertices_[0].position;
  const Vector3 normal = vertices_[0].normal;
  // Normals count as equal when they differ by less than 0.0001 in length (1e-8 squared).
  flat_ = std::all_of(vertices_.begin(), vertices_.end(),
                      [normal](const Vertex& v) { return (v.normal - normal).SqrMagnitude() < 1e-8f; });
  for (const Vertex& v : vertices_) {
    boundsMin_ = {std::min(boundsMin_.x, v.position.x), std::min(boundsMin_.y, v.position.y),
                  std::min(boundsMin_.z, v.position.z)};
    boundsMax_ = {std::max(boundsMax_.x, v.position.x), std::max(boundsMax_.y, v.position.y),
                  std::max(boundsMax_.z, v.position.z)};
  }
}

Mesh::~Mesh() {
  // GL names belong to the context that made them; in a newer one the same numbers could name
  // other objects.
  if (vao_ != 0 && Window::Current() && generation_ == Window::ContextGeneration()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(2, buffers_);
  }
}

int Mesh::Bind() const {
  if (vao_ == 0 || generation_ != Window::ContextGeneration()) {
    generation_ = Window::ContextGeneration();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(2, buffers_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so this bind must follow glBindVertexArray, and
    // later calls need only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  } else {
    glBindVertexArray(vao_);
  }
  return static_cast<int>(indices_.size());
}
