/*
 * Paints the icons as white shapes on a clear square, so whoever shows one can tint it. A case
 * usually joins its parts with Union and cuts details out with Subtract, then fills the resulting
 * field once; what is cut out shows whatever lies behind the icon. Coordinates are fractions of
 * the square with y running down, so a drawing does not depend on the size asked for. The finished
 * picture is kept through Cached, as the other pictures are.
 */
#include "scenes/UiIcons.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/ShapePainter.h"
#include "platform/render/Texture.h"
#include "scenes/UiArtCache.h"

namespace UiArt {
namespace {
using Shape::Arc;
using Shape::Circle;
using Shape::Length;
using Shape::Polygon;
using Shape::RoundBox;
using Shape::Segment;
using Shape::Subtract;
using Shape::Union;
}  // namespace

// The key holds the icon's number and its size. Reordering the Icon enumerators or changing a
// drawing therefore needs a higher kArtVersion, or kept pictures would go on being used.
std::shared_ptr<Texture> IconSprite(Icon icon, float size) {
  return Cached(Key("icon", {static_cast<float>(icon), size}), [icon, size] {
    const int px = Pixels(size);
    ShapePainter p(px, px, Color::white());
    const Color white = Color::white();
    const Vector2 c{0.5f, 0.5f};
    switch (icon) {
      case Icon::Gear:
        p.Fill(
            [c](Vector2 q) {
              float d = Circle(q, c, 0.29f);
              for (int k = 0; k < 8; ++k) {
                float a = k * Mathf::PI / 4, ca = std::cos(a), sa = std::sin(a);
                // Turns the point back by the tooth's angle instead of turning the tooth, so one
                // box at the right serves all eight. For k = 2 a point 0.34 below the centre
                // becomes {0.34, 0}, the middle of that box.
                Vector2 r{(q.x - c.x) * ca + (q.y - c.y) * sa, -(q.x - c.x) * sa + (q.y - c.y) * ca};
                // The tooth reaches from 0.26 to 0.42 out from the centre and so overlaps the disc
                // of 0.29, leaving no seam.
                d = Union(d, RoundBox(r, {0.34f, 0}, {0.08f, 0.075f}, 0.025f));
              }
              return Subtract(d, Circle(q, c, 0.12f));
            },
            white);
        break;
      case Icon::VibrateOn:
      case Icon::VibrateOff: {
        bool on = icon == Icon::VibrateOn;
        Shape::Field phone = [c](Vector2 q) {
          // The screen is centred a little higher than the case, which leaves a margin of 0.06
          // above it and 0.1 below.
          return Subtract(RoundBox(q, c, {0.15f, 0.27f}, 0.05f), RoundBox(q, {0.5f, 0.48f}, {0.1f, 0.19f}, 0.015f));
        };
        if (on) {
          p.Fill(phone, white);
          // Two rings of waves, each with an arc to the right at angle 0 and one to the left at
          // pi.
          for (float r : {0.26f, 0.36f}) {
            p.Fill([c, r](Vector2 q) { return Arc(q, c, r, 0.025f, 0, 0.45f); }, white);
            p.Fill([c, r](Vector2 q) { return Arc(q, c, r, 0.025f, Mathf::PI, 0.45f); }, white);
          }
        } else {
          Shape::Field slash = [](Vector2 q) { return Segment(q, {0.2f, 0.18f}, {0.8f, 0.82f}, 0.04f); };
          // Subtracting 0.04 from the slash's field widens it by that much on each side, so the
          // cut leaves a clear gap between the phone and the line painted next. Both fields are
          // captured by copy.
          p.Fill([=](Vector2 q) { return Subtract(phone(q), slash(q) - 0.04f); }, Color{1, 1, 1, 0.75f});
          p.Fill(slash, white);
        }
        break;
      }
      case Icon::Shield:
        p.Fill(
            [](Vector2 q) {
              float d = Polygon(
                  q, {{0.5f, 0.12f}, {0.8f, 0.24f}, {0.78f, 0.52f}, {0.5f, 0.88f}, {0.22f, 0.52f}, {0.2f, 0.24f}});
              float tick = Union(Segment(q, {0.36f, 0.5f}, {0.46f, 0.6f}, 0.045f),
                                 Segment(q, {0.46f, 0.6f}, {0.65f, 0.38f}, 0.045f));
              // The 0.02 pushes the shield's outline outwards and softens its corners. It is taken
              // off before the tick is cut, so the tick keeps its own width.
              return Subtract(d - 0.02f, tick);
            },
            white);
        break;
      case Icon::Reset:
        p.Fill(
            [c](Vector2 q) {
              float ring = Arc(q, c, 0.27f, 0.055f, Mathf::PI * 0.2f, Mathf::PI * 0.78f);
              float head = Polygon(q, {{0.63f, 0.12f}, {0.86f, 0.3f}, {0.6f, 0.42f}});
              return Union(ring, head);
            },
            white);
        break;
      case Icon::Play:
        // Growing the triangle by 0.03 rounds its points; its left side moves from 0.32 to 0.29.
        p.Fill([](Vector2 q) { return Polygon(q, {{0.32f, 0.2f}, {0.8f, 0.5f}, {0.32f, 0.8f}}) - 0.03f; }, white);
        break;
      case Icon::Close:
        p.Fill(
            [](Vector2 q) {
              return Union(Segment(q, {0.26f, 0.26f}, {0.74f, 0.74f}, 0.065f),
                           Segment(q, {0.74f, 0.26f}, {0.26f, 0.74f}, 0.065f));
            },
            white);
        break;
      case Icon::Video:
        p.Fill(
            [](Vector2 q) {
              float body = RoundBox(q, {0.42f, 0.5f}, {0.3f, 0.22f}, 0.06f);
              // Starts at 0.74 while the body ends at 0.72, so a thin slit separates the two.
              float lens = Polygon(q, {{0.74f, 0.44f}, {0.92f, 0.3f}, {0.92f, 0.7f}, {0.74f, 0.56f}});
              float play = Polygon(q, {{0.34f, 0.38f}, {0.54f, 0.5f}, {0.34f, 0.62f}});
              return Subtract(Union(body, lens), play);
            },
            white);
        break;
      case Icon::Music:
        p.Fill(
            [](Vector2 q) {
              // Dividing x by 1.25 makes each head an ellipse 0.125 by 0.1 in half size. The right
              // edges then fall at 0.425 and 0.825, where the stems at 0.41 and 0.81 meet them.
              float heads = Union(Length(Vector2{(q.x - 0.3f) / 1.25f, q.y - 0.72f}) - 0.1f,
                                  Length(Vector2{(q.x - 0.7f) / 1.25f, q.y - 0.64f}) - 0.1f);
              float stems = Union(Segment(q, {0.41f, 0.72f}, {0.41f, 0.22f}, 0.035f),
                                  Segment(q, {0.81f, 0.64f}, {0.81f, 0.14f}, 0.035f));
              // The beam rises to the right as the second head does, and covers the upper ends of
              // both stems.
              float beam = Polygon(q, {{0.38f, 0.2f}, {0.84f, 0.1f}, {0.84f, 0.24f}, {0.38f, 0.34f}});
              return Union(Union(heads, stems), beam);
            },
            white);
        break;
      case Icon::Speaker:
        p.Fill(
            [](Vector2 q) {
              // Reaches to 0.33, a little past the cone's start at 0.3, so the two join without a
              // seam.
              float box = RoundBox(q, {0.24f, 0.5f}, {0.09f, 0.12f}, 0.02f);
              float cone = Polygon(q, {{0.3f, 0.38f}, {0.54f, 0.18f}, {0.54f, 0.82f}, {0.3f, 0.62f}});
              float waves =
                  Union(Arc(q, {0.54f, 0.5f}, 0.16f, 0.03f, 0, 0.7f), Arc(q, {0.54f, 0.5f}, 0.3f, 0.03f, 0, 0.7f));
              return Union(Union(box, cone), waves);
            },
            white);
        break;
      case Icon::Door:
        p.Fill(
            [](Vector2 q) {
              float frame = Subtract(RoundBox(q, {0.38f, 0.5f}, {0.22f, 0.34f}, 0.04f),
                                     RoundBox(q, {0.38f, 0.5f}, {0.15f, 0.27f}, 0.01f));
              // Cuts into the right-hand post between y 0.37 and 0.63 to let the arrow through. It
              // must come off the frame before the arrow is joined, or it would cut the arrow's
              // shaft as well.
              float gap = RoundBox(q, {0.6f, 0.5f}, {0.06f, 0.13f}, 0.0f);
              float arrow = Union(Segment(q, {0.42f, 0.5f}, {0.8f, 0.5f}, 0.045f),
                                  Polygon(q, {{0.76f, 0.34f}, {0.94f, 0.5f}, {0.76f, 0.66f}}));
              return Union(Subtract(frame, gap), arrow);
            },
            white);
        break;
      case Icon::Store:
        // A shopping bag with two handles.
        p.Fill(
            [](Vector2 q) {
              float bag = Polygon(q, {{0.2f, 0.36f}, {0.8f, 0.36f}, {0.84f, 0.86f}, {0.16f, 0.86f}});
              float handles = Union(Arc(q, {0.38f, 0.36f}, 0.1f, 0.03f, -Mathf::PI / 2, Mathf::PI / 2),
                                    Arc(q, {0.62f, 0.36f}, 0.1f, 0.03f, -Mathf::PI / 2, Mathf::PI / 2));
              // The round hole is taken from the bag alone, and the handles are joined afterwards.
              return Union(Subtract(bag - 0.02f, Circle(q, {0.5f, 0.6f}, 0.07f)), handles);
            },
            white);
        break;
      case Icon::Bullets:
        // Three paint balls flying right, each with a tapering trail.
        p.Fill(
            [](Vector2 q) {
              // Union keeps the smaller value, and 1 is further out than the picture's points are
              // from the shapes, so this start adds nothing to the result.
              float d = 1;
              for (float y : {0.28f, 0.5f, 0.72f}) {
                float head = Circle(q, {0.7f, y}, 0.1f);
                float trail =
                    Polygon(q, {{0.16f, y - 0.015f}, {0.66f, y - 0.07f}, {0.66f, y + 0.07f}, {0.16f, y + 0.015f}});
                d = Union(d, Union(head, trail));
              }
              return d;
            },
            white);
        break;
      case Icon::Clock:
        p.Fill(
            [c](Vector2 q) {
              // A ring from 0.25 to 0.35 around the centre. The knob below reaches down to 0.16
              // and so just overlaps the ring's top at 0.15.
              float face = std::fabs(Circle(q, c, 0.3f)) - 0.05f;
              float hands = Union(Segment(q, c, {0.5f, 0.3f}, 0.04f), Segment(q, c, {0.65f, 0.58f}, 0.04f));
              float knob = RoundBox(q, {0.5f, 0.12f}, {0.08f, 0.04f}, 0.02f);
              return Union(Union(face, hands), knob);
            },
            white);
        break;
      case Icon::Gem:
        p.Fill(
            [](Vector2 q) {
              float gem = Polygon(q, {{0.3f, 0.22f}, {0.7f, 0.22f}, {0.86f, 0.4f}, {0.5f, 0.84f}, {0.14f, 0.4f}});
              // The lines are cut out of the gem, since a white line on a white shape would not
              // show.
              float facets = Union(Segment(q, {0.16f, 0.4f}, {0.84f, 0.4f}, 0.018f),
                                   Union(Segment(q, {0.4f, 0.4f}, {0.5f, 0.8f}, 0.018f),
                                         Segment(q, {0.6f, 0.4f}, {0.5f, 0.8f}, 0.018f)));
              return Subtract(gem, facets);
            },
            white);
        break;
      case Icon::Lock:
        p.Fill(
            [](Vector2 q) {
              float body =
                  Subtract(RoundBox(q, {0.5f, 0.64f}, {0.25f, 0.2f}, 0.05f),
                           Union(Circle(q, {0.5f, 0.6f}, 0.05f), RoundBox(q, {0.5f, 0.7f}, {0.02f, 0.08f}, 0.01f)));
              // The upper half of a ring, ending at x 0.35 and 0.65 where the legs begin. The legs
              // run down to 0.48, past the body's top at 0.44, so the lock reads as shut.
              float shackle = Arc(q, {0.5f, 0.42f}, 0.15f, 0.045f, -Mathf::PI / 2, Mathf::PI / 2);
              float legs = Union(Segment(q, {0.35f, 0.42f}, {0.35f, 0.48f}, 0.045f),
                                 Segment(q, {0.65f, 0.42f}, {0.65f, 0.48f}, 0.045f));
              return Union(body, Union(shackle, legs));
            },
            white);
        break;
      case Icon::Pause:
        p.Fill(
            [](Vector2 q) {
              return Union(RoundBox(q, {0.36f, 0.5f}, {0.08f, 0.26f}, 0.03f),
                           RoundBox(q, {0.64f, 0.5f}, {0.08f, 0.26f}, 0.03f));
            },
            white);
        break;
      case Icon::Pocket:
        // A top tipping over the rim of a hole.
        p.Fill(
            [](Vector2 q) {
              // Dividing x by 1.9 flattens the circle into an ellipse 0.171 by 0.09. The line is
              // stretched along with it, about 0.048 to each side at the ends against 0.025 at the
              // top and bottom.
              float hole = std::fabs(Length(Vector2{(q.x - 0.5f) / 1.9f, q.y - 0.74f}) - 0.09f) - 0.025f;
              float top = Polygon(q, {{0.34f, 0.24f}, {0.7f, 0.34f}, {0.5f, 0.64f}});
              float stem = Segment(q, {0.53f, 0.26f}, {0.58f, 0.12f}, 0.035f);
              return Union(hole, Union(top - 0.02f, stem));
            },
            white);
        break;
      case Icon::Ball:
        // A ball rolling off an edge, with speed lines.
        p.Fill(
            [](Vector2 q) {
              // The arc is cut out of the ball as a highlight; at 1.25 pi it faces up and to the
              // left.
              float ball = Subtract(Circle(q, {0.58f, 0.42f}, 0.2f),
                                    Arc(q, {0.58f, 0.42f}, 0.12f, 0.025f, Mathf::PI * 1.25f, 0.5f));
              float edge = Segment(q, {0.1f, 0.8f}, {0.56f, 0.8f}, 0.04f);
              float lines = Union(Segment(q, {0.14f, 0.34f}, {0.3f, 0.34f}, 0.025f),
                                  Segment(q, {0.1f, 0.48f}, {0.3f, 0.48f}, 0.025f));
              return Union(ball, Union(edge, lines));
            },
            white);
        break;
      case Icon::Edge:
        // A top dropping past the table's edge, with the way it went.
        p.Fill(
            [](Vector2 q) {
              float ledge = Union(Segment(q, {0.08f, 0.46f}, {0.44f, 0.46f}, 0.04f),
                                  Segment(q, {0.44f, 0.46f}, {0.44f, 0.9f}, 0.04f));
              float top = Polygon(q, {{0.56f, 0.2f}, {0.88f, 0.3f}, {0.66f, 0.54f}});
              float stem = Segment(q, {0.72f, 0.25f}, {0.8f, 0.1f}, 0.035f);
              // The shaft ends at 0.8, inside the arrowhead that starts at 0.76.
              float drop = Union(Segment(q, {0.68f, 0.62f}, {0.68f, 0.8f}, 0.035f),
                                 Polygon(q, {{0.58f, 0.76f}, {0.78f, 0.76f}, {0.68f, 0.92f}}));
              return Union(ledge, Union(Union(top - 0.02f, stem), drop));
            },
            white);
        break;
      case Icon::Star: {
        // Five points, the top one up (the picture's y runs down).
        std::vector<Vector2> star;
        for (int i = 0; i < 10; ++i) {
          float a = -Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5, r = i % 2 ? 0.19f : 0.44f;
          // Centred at 0.53 because a star reaches less far down than up: the top point is at 0.09
          // and the lower two at about 0.89, which leaves similar margins.
          star.push_back({0.5f + std::cos(a) * r, 0.53f + std::sin(a) * r});
        }
        p.Fill([star](Vector2 q) { return Polygon(q, star); }, white);
        break;
      }
      case Icon::Drag:
        // A fingertip with a curved arrow: drag to steer.
        p.Fill(
            [](Vector2 q) {
              float tip = std::fabs(Circle(q, {0.36f, 0.64f}, 0.13f)) - 0.035f;
              float dot = Circle(q, {0.36f, 0.64f}, 0.06f);
              // Shares the fingertip's centre, so the path bends around it at a distance of 0.34.
              float path = Arc(q, {0.36f, 0.64f}, 0.34f, 0.035f, -Mathf::PI * 0.3f, Mathf::PI * 0.22f);
              float head = Polygon(q, {{0.7f, 0.18f}, {0.86f, 0.4f}, {0.6f, 0.38f}});
              return Union(Union(tip, dot), Union(path, head));
            },
            white);
        break;
      case Icon::Left:
      case Icon::Right: {
        float s = icon == Icon::Right ? 1.0f : -1.0f;
        p.Fill(
            [s](Vector2 q) {
              // For Left this mirrors the point, x becoming 1 - x, so the tip drawn at 0.66
              // appears at 0.34. For Right it changes nothing.
              Vector2 m{0.5f + (q.x - 0.5f) * s, q.y};
              return Union(Segment(m, {0.36f, 0.22f}, {0.66f, 0.5f}, 0.075f),
                           Segment(m, {0.66f, 0.5f}, {0.36f, 0.78f}, 0.075f));
            },
            white);
        break;
      }
    }
    // An icon without a case in the switch arrives here with nothing filled.
    return p.Finish();
  });
}

}  // namespace UiArt
