#pragma once
// A sprite (or a plain colour when there is none) stretched over its rectangle; a sprite
// painted small with slices (see TextureSlices) shows the larger picture it stands for.
// Filled images show only a fraction of themselves, from one edge: bars.
#include <memory>

#include "platform/ui/Graphic.h"

class Texture;
struct Rect;

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };
  // Horizontal fills grow from Left or Right, vertical ones from Bottom or Top.
  enum class FillOrigin { Left, Right, Bottom, Top };

  std::shared_ptr<Texture> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  // Keeps the sprite's proportions, centred in the rectangle.
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

  // The part of the rectangle drawn and the matching sprite coordinates (v down).
  void VisibleArea(const Rect& screenRect, Rect& area, Rect& uv) const;
  void Draw(const UIElement& element) override;

 private:
  // The sliced sprite stretched over `whole`, only where it falls inside `visible`.
  void DrawSliced(const Rect& whole, const Rect& visible, Color tint) const;
  float fillAmount_ = 1;
};
