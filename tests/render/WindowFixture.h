#pragma once
// A real window for the length of a test, on the X server that scripts/test.sh starts
// (xvfb-run). Without any display the test is skipped with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

class WindowFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!(display && *display) && !(driver && *driver)) GTEST_SKIP() << "needs a display: run under xvfb-run";
    std::string error;
    window = Window::Open({}, error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<Renderer>(*window);
    Engine::Get().AddSystem(window.get());
    Engine::Get().AddSystem(renderer.get());
  }
  // Draws from now on with the given shading (tests of the full look ask for Full, which
  // a software renderer would not pick by itself).
  void UseShading(Shading shading) {
    const bool capture = renderer->capturing();
    Engine::Get().RemoveSystem(renderer.get());
    renderer = std::make_unique<Renderer>(*window, shading);
    renderer->CaptureFrames(capture);
    Engine::Get().AddSystem(renderer.get());
  }
  void TearDown() override {
    Engine::Get().Reset();  // scene objects release their GL objects while the context lives
    if (window) {
      Engine::Get().RemoveSystem(renderer.get());
      Engine::Get().RemoveSystem(window.get());
    }
    renderer.reset();
    window.reset();
    TestWorld::TearDown();
  }

  // Colours in a frame, coarsely bucketed on a sparse grid: a blank or flat frame has few.
  static int DistinctColours(const PixelImage& frame) {
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < frame.height(); y += 3) {
      for (int x = 0; x < frame.width(); x += 3) {
        Color c = frame.Get(x, y);
        colours.insert({static_cast<int>(c.r * 15), static_cast<int>(c.g * 15), static_cast<int>(c.b * 15)});
      }
    }
    return static_cast<int>(colours.size());
  }

  static bool Near(Color c, Color ink, float tolerance) {
    return std::fabs(c.r - ink.r) < tolerance && std::fabs(c.g - ink.g) < tolerance &&
           std::fabs(c.b - ink.b) < tolerance;
  }

  // Calls `visit` with each pixel of `frame` inside `r`, clipped to the frame.
  template <typename Visit>
  static void ForEachPixelIn(const PixelImage& frame, const Rect& r, Visit visit) {
    const int top = std::max(0, static_cast<int>(r.y)),
              bottom = std::min(frame.height(), static_cast<int>(r.y + r.height));
    const int left = std::max(0, static_cast<int>(r.x)),
              right = std::min(frame.width(), static_cast<int>(r.x + r.width));
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) visit(frame.Get(x, y));
    }
  }

  // Pixels inside the on-screen rectangle of `path` close to `ink`.
  static int InkIn(const PixelImage& frame, const std::string& path, Color ink, float tolerance = 0.12f) {
    GameObject* go = GameObject::Find(path);
    if (!go) return 0;
    int count = 0;
    ForEachPixelIn(frame, RectTransform::ScreenRectOf(go->transform()), [&](Color c) {
      if (Near(c, ink, tolerance)) ++count;
    });
    return count;
  }

  // The mean colour of the pixels inside `r`, leaving out those close to `skip` when given
  // (a label's own ink, to see what it is drawn on).
  static Color MeanIn(const PixelImage& frame, const Rect& r, std::optional<Color> skip = std::nullopt,
                      float tolerance = 0.2f) {
    double sum[3] = {0, 0, 0};
    int count = 0;
    ForEachPixelIn(frame, r, [&](Color c) {
      if (skip && Near(c, *skip, tolerance)) return;
      sum[0] += c.r;
      sum[1] += c.g;
      sum[2] += c.b;
      ++count;
    });
    if (count == 0) return Color::clear();
    return {static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count), static_cast<float>(sum[2] / count),
            1};
  }
  static float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};
