#pragma once
// A clean world with a 540 x 960 screen and helpers that build UI objects by pixel rects.
#include <string>

#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

class UIFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Input::SetScreenSize({540, 960});
  }
  void TearDown() override {
    Input::SetScreenSize({540, 960});
    TestWorld::TearDown();
  }

  // A canvas whose units are screen pixels.
  static Canvas* PixelCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    CanvasScaler* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    return canvas;
  }

  // A child laid out at a screen rect (pixels, top-left origin) on a pixel canvas.
  static GameObject* Box(const std::string& name, Transform* parent, Rect screen, bool withImage = true) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    RectTransform* rect = go->AddComponent<RectTransform>();
    Rect outer = RectTransform::ScreenRectOf(parent);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->pivot = {0, 0};
    rect->sizeDelta = {screen.width, screen.height};
    rect->SetAnchoredPosition({screen.x - outer.x, (outer.y + outer.height) - (screen.y + screen.height)});
    if (withImage) go->AddComponent<Image>();
    return go;
  }
};
