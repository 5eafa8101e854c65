#pragma once
// A screen-space overlay canvas: the root of a UI tree drawn over the 3D scene. Canvases
// draw in ascending sortingOrder (ties in hierarchy order), each tree parent before child
// and sibling by sibling; touches go to the top-most control. A Canvas below another
// canvas is laid out and drawn as part of the outer one.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/Registry.h"
#include "platform/ui/RectTransform.h"

class GameObject;

// One shown object of a canvas tree, laid out, in draw order.
struct UIElement {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect screenRect;             // pixels, origin top-left, y down
  float alpha = 1;             // product of the canvas groups above
  bool blocksRaycasts = true;  // false below a group that lets touches through
};

// Canvases keep a list of themselves as they come and go, so the UI is found each frame
// without walking the whole scene.
class Canvas : public Behaviour, public Registry<Canvas> {
 public:
  int sortingOrder = 0;

  // Pixels per canvas unit: the CanvasScaler's on this object, else 1.
  float scaleFactor() const;

  void Awake() override;

  // Every shown object of every enabled root canvas, in draw order.
  static std::vector<UIElement> CollectElements();
  // The top-most element under a screen point with a graphic that takes touches.
  static const UIElement* Raycast(const std::vector<UIElement>& elements, Vector2 screenPoint);
  // Draws every canvas (the renderer's overlay pass).
  static void DrawAll();
};
