#pragma once
// A sprite (or a plain colour when there is none) stretched over its rectangle. Sliced
// images keep their borders (rounded corners, frames) at a fixed size and stretch only
// the middle; filled images show only a fraction of themselves, from one edge: bars.
#include <memory>

#include "platform/ui/Graphic.h"

class Texture;
struct Rect;

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  // Border widths in sprite pixels; each is drawn one canvas unit per pixel.
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  enum class FillMethod { Horizontal, Vertical };
  // Horizontal fills grow from Left or Right, vertical ones from Bottom or Top.
  enum class FillOrigin { Left, Right, Bottom, Top };

  std::shared_ptr<Texture> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  // Keeps the sprite's proportions, centred in the rectangle.
  bool preserveAspect = false;
  Border spriteBorder;  // Sliced only

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

  // The part of the rectangle drawn and the matching sprite coordinates (v down).
  void VisibleArea(const Rect& screenRect, Rect& area, Rect& uv) const;
  void Draw(const UIElement& element) override;

 private:
  void DrawSliced(const Rect& area, float scale, Color color) const;
  float fillAmount_ = 1;
};
