// Without a window the render components exist, keep their settings and stay inert.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/render/Trail.h"
#include "platform/render/Window.h"
#include "tests/support/TestWorld.h"

namespace {
class HeadlessRenderTest : public TestWorld {};

TEST_F(HeadlessRenderTest, ASceneRunsWithoutAWindowAndDrawsNothing) {
  // The expectations below hold only while no window is current.
  ASSERT_EQ(Window::Current(), nullptr);
  auto texture = ProceduralTexture::Checker(32, 4, Color::white(), Color::black()).ToTexture();
  EXPECT_EQ(texture->width(), 32);
  EXPECT_EQ(texture->height(), 32);
  // Name 0 means no GL texture was made, though the size is still known.
  EXPECT_EQ(texture->glName(), 0u);

  GameObject::Create("Camera")->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>();
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<MeshRenderer>(MeshShapes::Cone(0.5f, 1), Material::Create({1, 0, 0}, texture));
  Trail* trail = top->AddComponent<Trail>();
  ParticleBurst* burst = top->AddComponent<ParticleBurst>();
  bool passCalled = false;
  int pass = Renderer::AddOverlayPass(0, [&] { passCalled = true; });

  // Thirty steps of 0.1 move the top 3 units, a path that would leave trail points if the trail
  // were recording.
  for (int i = 0; i < 30; ++i) {
    top->transform()->Translate({0.1f, 0, 0});
    RunFrames(1);
  }
  burst->Emit(50);
  // These calls come from outside an overlay pass and with no window, and must still return
  // normally.
  Renderer2D::DrawQuad({0, 0, 10, 10}, texture.get(), {0, 0, 1, 1}, Color::white());
  Renderer2D::PushClip({0, 0, 5, 5});
  Renderer2D::PopClip();

  EXPECT_EQ(burst->aliveCount(), 0);
  EXPECT_EQ(trail->pointCount(), 0);
  EXPECT_FALSE(passCalled);
  // The material keeps its colour even though nothing was ever drawn with it.
  EXPECT_EQ(top->GetComponent<MeshRenderer>()->material->color, Color(1, 0, 0));
  // The pass captures passCalled by reference, so it has to go before that local does.
  Renderer::RemoveOverlayPass(pass);
}
}  // namespace
