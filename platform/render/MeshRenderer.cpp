/*
 * Decides whether a renderer has all it needs to draw.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/GameObject.h"

bool MeshRenderer::IsVisible() const {
  return enabled && mesh && material && gameObject() && gameObject()->activeInHierarchy();
}
