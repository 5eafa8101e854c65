/*
 * Flattens the canvas trees into one list of laid-out elements that serves both drawing and touch.
 * DrawAll walks the list forwards and Raycast backwards, so what is painted last is touched first.
 * The list is built afresh on each call of CollectElements, with opacity and blocking carried down
 * from parent to child.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace {

// The UI draws over everything the renderer's other overlay passes put down.
constexpr int kOverlayOrder = 100;

// `scale` is the canvas's scaleFactor, worked out once for its whole tree.
void Collect(Transform* t, const Canvas* canvas, float scale, const CanvasPlacement& outer, float alpha, bool blocks,
             std::vector<UIElement>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  // The canvas's own placement was already worked out by the caller; only objects below it are
  // placed inside their parent's.
  CanvasPlacement placement =
      t == canvas->transform() ? outer : RectTransform::Place(outer, t, go->GetComponent<RectTransform>());
  // Alpha 0.5 inside a group of 0.5 gives 0.25, but 0.5 if the inner group ignores its parents,
  // which also lets it block touches again.
  for (const CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
    alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    blocks = (group->ignoreParentGroups || blocks) && group->blocksRaycasts;
  }
  out.push_back({go, canvas, RectTransform::ToScreen(placement, scale), alpha, blocks});
  for (Transform* child : t->children()) Collect(child, canvas, scale, placement, alpha, blocks, out);
}

}  // namespace

float Canvas::scaleFactor() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  float f = scaler ? scaler->ScaleFactor(Input::ScreenSize()) : 1.0f;
  return f > 0 ? f : 1.0f;
}

void Canvas::Awake() {
  EventSystem::Ensure();
  // One pass draws every canvas, so it is added once per process, not once per canvas.
  static bool passAdded = false;
  if (!passAdded) {
    passAdded = true;
    Renderer::AddOverlayPass(kOverlayOrder, &Canvas::DrawAll);
  }
}

std::vector<UIElement> Canvas::CollectElements() {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Registry<Canvas>::All()) {
    // Nested canvases are skipped because the outer one's walk already collects them; listing them
    // here would draw them twice.
    if (c->enabled() && RectTransform::CanvasOf(c->transform()) == c) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UIElement> out;
  for (const Canvas* c : canvases) {
    Collect(c->transform(), c, c->scaleFactor(), RectTransform::PlacementOf(c->transform()), 1.0f, true, out);
  }
  return out;
}

// The result points into `elements`, so it is valid only as long as that vector is kept unchanged.
const UIElement* Canvas::Raycast(const std::vector<UIElement>& elements, Vector2 point) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->blocksRaycasts || !it->screenRect.Contains(point)) continue;
    for (const Graphic* g : it->object->GetComponents<Graphic>()) {
      if (g->raycastTarget && g->IsShown()) return &*it;
    }
  }
  return nullptr;
}

void Canvas::DrawAll() {
  std::vector<UIElement> elements = CollectElements();
  for (const UIElement& e : elements) {
    for (Graphic* g : e.object->GetComponents<Graphic>()) {
      if (g->IsShown()) g->Draw(e);
    }
  }
}
