// Screenshots of small scenes drawn by the real renderer in a real window.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/device/CacheFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/PictureCache.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/render/Trail.h"
#include "tests/render/WindowFixture.h"

namespace {
const Color kSky{0.35f, 0.62f, 0.92f};
const Color kOverlay{1.0f, 0.55f, 0.1f};
const Color kClipped{0.2f, 0.85f, 0.3f};

// Channels as whole steps from 0 to 255; alpha is left out.
struct Pixel {
  int r, g, b;
};

class RendererTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip or fatal failure in the base set-up only returns from that function, so it has to be
    // checked here before renderer is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // At and the tests read lastFrame, which needs capturing to be on before the first frame runs.
    renderer->CaptureFrames(true);
  }

  // Reads the last captured frame, so run at least one frame after a change before calling it.
  // Coordinates are pixels from the top left.
  Pixel At(int x, int y) const {
    Color c = renderer->lastFrame().Get(x, y);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
  }
  // Every channel has to be within the tolerance, counted in steps of 255.
  static bool Near(Pixel p, Color c, int tolerance = 3) {
    return std::abs(p.r - std::lround(c.r * 255)) <= tolerance && std::abs(p.g - std::lround(c.g * 255)) <= tolerance &&
           std::abs(p.b - std::lround(c.b * 255)) <= tolerance;
  }
  // Needs an active camera in the scene, since the result of main() is used without a check.
  Vector2 ScreenOf(Vector3 world) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  static void AddCamera(float fieldOfView, Vector3 lookAt) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    Camera* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = kSky;
    camera->fieldOfView = fieldOfView;
    cam->transform()->SetPosition({0, 3.4f, -6.2f});
    cam->transform()->LookAt(lookAt);
  }

  // A table and a spinning top on it, as the arena will show them, and an overlay.
  void BuildScene() {
    AddCamera(50, {0, 0.5f, 0});

    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<Light>();
    sun->transform()->SetEulerAngles({55, 35, 0});

    PixelImage skin = ProceduralTexture::Rays(256, {0.16f, 0.62f, 0.6f}, {0.22f, 0.74f, 0.7f}, 12);
    ProceduralTexture::Composite(skin, ProceduralTexture::Rings(256, {1, 1, 1, 0}, {1, 1, 1, 0.12f}, 6));
    GameObject* table = GameObject::Create("Table");
    table->AddComponent<MeshRenderer>(MeshShapes::Disc(4),
                                      Material::Create(Color::white(), skin.ToTexture({false, true})));
    GameObject* rim = GameObject::Create("Rim");
    rim->transform()->SetParent(table->transform());
    rim->AddComponent<MeshRenderer>(MeshShapes::Torus(4, 0.18f), Material::Create({0.95f, 0.85f, 0.3f}));

    GameObject* top = GameObject::Create("Top");
    top->transform()->SetPosition({0, 0, 0});
    GameObject* tip = GameObject::Create("Tip");
    tip->transform()->SetParent(top->transform());
    tip->transform()->SetLocalPosition({0, 0.4f, 0});
    tip->transform()->SetLocalRotation(Quaternion::Euler(180, 0, 0));  // point down onto the table
    tip->AddComponent<MeshRenderer>(MeshShapes::Cone(0.7f, 0.8f), Material::Create({0.92f, 0.18f, 0.22f}));
    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->SetParent(top->transform());
    ring->transform()->SetLocalPosition({0, 0.8f, 0});
    ring->AddComponent<MeshRenderer>(MeshShapes::Torus(0.72f, 0.1f), Material::Create({0.25f, 0.4f, 0.95f}));
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(top->transform());
    body->transform()->SetLocalPosition({0, 1.05f, 0});
    body->AddComponent<MeshRenderer>(MeshShapes::Cylinder(0.62f, 0.4f), Material::Create({0.98f, 0.8f, 0.15f}));
    GameObject* handle = GameObject::Create("Handle");
    handle->transform()->SetParent(top->transform());
    handle->transform()->SetLocalPosition({0, 1.5f, 0});
    handle->AddComponent<MeshRenderer>(MeshShapes::Cylinder(0.12f, 0.5f), Material::Create({0.95f, 0.95f, 0.95f}));

    overlayPass_ = Renderer::AddOverlayPass(10, [] {
      Renderer2D::DrawQuad({20, 880, 200, 60}, nullptr, {0, 0, 1, 1}, kOverlay);
      Renderer2D::PushClip({300, 880, 100, 60});
      Renderer2D::DrawQuad({250, 880, 250, 60}, nullptr, {0, 0, 1, 1}, kClipped);
      Renderer2D::PopClip();
    });
  }
  void TearDown() override {
    Renderer::RemoveOverlayPass(overlayPass_);
    WindowFixture::TearDown();
  }
  int overlayPass_ = 0;
};

TEST_F(RendererTest, TheTopOnItsTableIsDrawnLitAndTheOverlayOnTop) {
  BuildScene();
  RunFrames(3);
  const std::string path = std::string(RENDER_TEST_OUTPUT) + "/render_scene.png";
  ASSERT_TRUE(renderer->WriteScreenshot(path));

  // The file holds the frame the right way up.
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels makes the buffer RGBA whatever the file stores, so it can be compared
  // byte for byte with the frame. The buffer belongs to the caller and is freed below.
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_EQ(std::vector<unsigned char>(png, png + w * h * 4), renderer->lastFrame().rgba());
  stbi_image_free(png);

  // Sky above the table, the plain clear colour.
  EXPECT_TRUE(Near(At(270, 20), kSky));
  // The overlay: its quad, and the clipped one only inside its clip rectangle.
  EXPECT_TRUE(Near(At(120, 910), kOverlay));
  EXPECT_TRUE(Near(At(350, 910), kClipped));
  // x = 275 and x = 450 lie inside the quad but outside the clip. The wide tolerance makes this
  // stricter: even a roughly similar green fails.
  EXPECT_FALSE(Near(At(275, 910), kClipped, 40));
  EXPECT_FALSE(Near(At(450, 910), kClipped, 40));

  // The red tip, the yellow body and the blue ring where the camera sees them.
  Vector2 tip = ScreenOf({0, 0.4f, -0.2f});
  // The point lies inside the cone, whose radius at this height is about 0.35, so the camera sees
  // the cone's front there.
  Pixel t = At(static_cast<int>(tip.x), static_cast<int>(tip.y));
  // Light changes the exact shade, so the test asks only which channel leads and by how much.
  EXPECT_GT(t.r, t.g + 60) << "tip " << t.r << "," << t.g << "," << t.b;
  EXPECT_GT(t.r, t.b + 60);
  // The front of the body, at its radius of 0.62 towards the camera.
  Vector2 side = ScreenOf({0, 1.15f, -0.62f});
  Pixel s = At(static_cast<int>(side.x), static_cast<int>(side.y));
  EXPECT_GT(s.r, s.b + 60) << "body " << s.r << "," << s.g << "," << s.b;
  EXPECT_GT(s.g, s.b + 60);
  // The ring's outermost point towards the camera: 0.72 + 0.1 = 0.82.
  Vector2 ring = ScreenOf({0, 0.8f, -0.82f});
  Pixel r = At(static_cast<int>(ring.x), static_cast<int>(ring.y));
  EXPECT_GT(r.b, r.r + 40) << "ring " << r.r << "," << r.g << "," << r.b;
  // The table around it: teal, not sky.
  Vector2 felt = ScreenOf({2.5f, 0, -1.0f});
  // About 2.7 from the middle, so on the table of radius 4 and well clear of the top.
  Pixel f = At(static_cast<int>(felt.x), static_cast<int>(felt.y));
  EXPECT_GT(f.g, f.r + 40) << "table " << f.r << "," << f.g << "," << f.b;
  EXPECT_FALSE(Near(f, kSky, 20));

  // Soft shading: the body shows many shades of its colour across its width, not one.
  std::set<int> shades;
  // Both ends stay just inside the body's outline: (0.58, 0.2) is about 0.61 from its axis and the
  // radius is 0.62.
  Vector2 left = ScreenOf({-0.58f, 1.15f, -0.2f}), right = ScreenOf({0.58f, 1.15f, -0.2f});
  for (int x = static_cast<int>(left.x); x <= static_cast<int>(right.x); ++x) {
    Pixel p = At(x, static_cast<int>(side.y));
    // Packs the three channels into one number so that the set counts distinct colours.
    shades.insert(p.r * 65536 + p.g * 256 + p.b);
  }
  EXPECT_GT(shades.size(), 20u);
}

// A broad plane lit per vertex (with vertices across it) reads as the same plane lit per
// pixel: shade, highlight and rim alike. The light is set to glint off the plane's middle
// towards the camera, so a dropped highlight or rim would show.
TEST_F(RendererTest, APlaneLitPerVertexLooksLikeThePlaneLitPerPixel) {
  UseShading(Shading::Full);
  AddCamera(60, {0, 0, 0});
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>();
  sun->transform()->LookAt(Vector3{0, -3.4f, -6.2f}.Normalized());

  const Color light{0.2f, 0.55f, 0.9f}, dark{0.14f, 0.42f, 0.78f};
  auto face = Material::Create(Color::white(), ProceduralTexture::Rings(256, light, dark, 7).ToTexture({false, true}));
  face->specular = 0.6f;
  face->rim = 0.4f;
  GameObject* plane = GameObject::Create("Plane");
  plane->AddComponent<MeshRenderer>(MeshShapes::Disc(6, 96, 24), face);

  auto frame = [&](Lighting lighting) {
    face->lighting = lighting;
    RunFrames(1);
    return renderer->lastFrame();
  };
  const PixelImage perPixel = frame(Lighting::PerPixel);
  const PixelImage perVertex = frame(Lighting::PerVertex);
  const PixelImage unlit = frame(Lighting::Unlit);

  // Over the plane (the screen's lower half): the same light within a few steps of 255.
  int worst = 0, brightest = 0, darkest = 255;
  long total = 0, count = 0, plain = 0;
  for (int y = 480; y < 960; y += 3) {
    for (int x = 0; x < 540; x += 3) {
      const Color a = perPixel.Get(x, y), b = perVertex.Get(x, y), u = unlit.Get(x, y);
      const int diff = static_cast<int>(
          std::lround(255 * std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)})));
      worst = std::max(worst, diff);
      total += diff;
      ++count;
      const int level = static_cast<int>(std::lround(255 * (a.r + a.g + a.b) / 3));
      brightest = std::max(brightest, level);
      darkest = std::min(darkest, level);
      const Pixel skin = {static_cast<int>(std::lround(u.r * 255)), static_cast<int>(std::lround(u.g * 255)),
                          static_cast<int>(std::lround(u.b * 255))};
      if (Near(skin, light) || Near(skin, dark)) ++plain;
    }
  }
  EXPECT_LE(worst, 10);
  EXPECT_LT(static_cast<double>(total) / static_cast<double>(count), 1.5);
  // The lit plane glints and shades; unlit, it shows the skin's two colours as they are.
  EXPECT_GT(brightest - darkest, 60);
  EXPECT_GT(plain, count * 3 / 4);
}

TEST_F(RendererTest, TheShadingFollowsTheRendererUnlessChosen) {
  EXPECT_EQ(renderer->shading(), window->SoftwareRenderer() ? Shading::Light : Shading::Full);
  for (Shading chosen : {Shading::Full, Shading::Light}) {
    UseShading(chosen);
    EXPECT_EQ(renderer->shading(), chosen);
  }
}

// Light shading keeps the look: a flat face lit once per draw shows the shade it has per
// vertex (no highlight to drop here), and a ball lit per vertex instead of per pixel keeps
// its shades and its colour, a little softer.
TEST_F(RendererTest, LightShadingKeepsTheShadeOfAFlatFaceAndOfABall) {
  AddCamera(60, {0, 0.5f, 0});
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>();
  sun->transform()->SetEulerAngles({50, 30, 0});
  auto face = Material::Create({0.3f, 0.6f, 0.9f});
  face->lighting = Lighting::PerVertex;
  face->specular = 0;
  face->rim = 0;
  GameObject* plane = GameObject::Create("Plane");
  plane->AddComponent<MeshRenderer>(MeshShapes::Disc(6, 96, 24), face);
  // Tilted, so its normal is turned by its object as well.
  plane->transform()->SetRotation(Quaternion::Euler(0, 0, 12));
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 1.2f, 0});
  ball->AddComponent<MeshRenderer>(MeshShapes::Sphere(0.9f), Material::Create({0.95f, 0.3f, 0.2f}));

  auto frame = [&](Shading shading) {
    UseShading(shading);
    RunFrames(1);
    return renderer->lastFrame();
  };
  const PixelImage full = frame(Shading::Full), light = frame(Shading::Light);
  auto level = [](Color c) { return static_cast<int>(std::lround(255 * (c.r + c.g + c.b) / 3)); };

  // The face, below the ball: the same within a step or two.
  int worst = 0;
  Vector2 corner = ScreenOf({-4, 0, -2.5f});
  for (int y = static_cast<int>(corner.y) - 30; y < static_cast<int>(corner.y) + 30; y += 3) {
    for (int x = static_cast<int>(corner.x); x < static_cast<int>(corner.x) + 120; x += 3) {
      const Color a = full.Get(x, y), b = light.Get(x, y);
      worst = std::max(worst, static_cast<int>(std::lround(
                                  255 * std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}))));
    }
  }
  EXPECT_LE(worst, 3);
  // The ball: across its middle, many shades under both, its colour, and close on average.
  const Vector2 left = ScreenOf({-0.8f, 1.2f, 0}), right = ScreenOf({0.8f, 1.2f, 0});
  const int row = static_cast<int>(left.y);
  std::set<int> shades;
  long difference = 0, count = 0;
  for (int x = static_cast<int>(left.x); x <= static_cast<int>(right.x); ++x) {
    const Color a = full.Get(x, row), b = light.Get(x, row);
    shades.insert(level(b));
    EXPECT_GT(b.r, b.b + 0.2f) << x;
    difference += std::abs(level(a) - level(b));
    ++count;
  }
  EXPECT_GT(shades.size(), 20u);
  EXPECT_LT(static_cast<double>(difference) / static_cast<double>(count), 8.0);
}

TEST_F(RendererTest, TextureRowsRunTopDownOnScreen) {
  const std::uint8_t pixels[] = {255, 0, 0,   255, 255, 0, 0,   255,   // top row red
                                 0,   0, 255, 255, 0,   0, 255, 255};  // bottom row blue
  auto texture = Texture::FromRGBA(2, 2, pixels);
  ASSERT_NE(texture->glName(), 0u);
  int pass = Renderer::AddOverlayPass(0, [&] {
    Renderer2D::DrawQuad({100, 100, 100, 100}, texture.get(), {0, 0, 1, 1}, Color::white());
    // The lower half of the texture alone, stretched.
    Renderer2D::DrawQuad({300, 100, 100, 100}, texture.get(), {0, 0.75f, 1, 0.25f}, Color::white());
  });
  RunFrames(1);
  Renderer::RemoveOverlayPass(pass);
  EXPECT_TRUE(Near(At(150, 105), {1, 0, 0}));
  EXPECT_TRUE(Near(At(150, 195), {0, 0, 1}));
  EXPECT_TRUE(Near(At(350, 105), {0, 0, 1}));
  EXPECT_TRUE(Near(At(350, 195), {0, 0, 1}));
}

// A mipmapped picture drawn at one pixel shows its smallest level: the average of all its
// pixels when the sizes halve evenly, and never black, which is what GL shows for a picture
// whose chain of levels is incomplete.
struct MipCase {
  const char* name;
  int width, height;
  // A plain function pointer, so the lambdas in the table cannot capture anything. It gives one
  // byte for channel c, 0 to 3 for red, green, blue and alpha.
  std::uint8_t (*channel)(int x, int y, int c);
  Color expected;
};

TEST_F(RendererTest, AMipmappedPictureDrawnSmallShowsTheAverageOfItsPixels) {
  const MipCase cases[] = {
      {"one-pixel checker",
       64,
       64,
       [](int x, int y, int c) -> std::uint8_t { return c == 3 || (x + y) % 2 ? 255 : 0; },
       {0.5f, 0.5f, 0.5f}},
      {"red left, blue right",
       64,
       16,
       [](int x, int, int c) -> std::uint8_t { return c == 3 || (c == 0 && x < 32) || (c == 2 && x >= 32) ? 255 : 0; },
       {0.5f, 0, 0.5f}},
      {"odd sizes",
       21,
       13,
       [](int, int, int c) -> std::uint8_t {
         return std::array<std::uint8_t, 4>{255, 140, 20, 255}[c];
       },
       {1, 140 / 255.0f, 20 / 255.0f}},
      {"one column",
       1,
       37,
       [](int, int, int c) -> std::uint8_t {
         return std::array<std::uint8_t, 4>{30, 200, 90, 255}[c];
       },
       {30 / 255.0f, 200 / 255.0f, 90 / 255.0f}},
  };
  for (const MipCase& mip : cases) {
    SCOPED_TRACE(mip.name);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < mip.height; ++y) {
      for (int x = 0; x < mip.width; ++x) {
        for (int c = 0; c < 4; ++c) pixels.push_back(mip.channel(x, y, c));
      }
    }
    auto texture = Texture::FromRGBA(mip.width, mip.height, pixels.data(), {.mipmaps = true});
    int pass = Renderer::AddOverlayPass(0, [&] {
      Renderer2D::DrawQuad({150, 150, 1, 1}, texture.get(), {0, 0, 1, 1}, Color::white());
    });
    RunFrames(1);
    Renderer::RemoveOverlayPass(pass);
    Pixel p = At(150, 150);
    EXPECT_TRUE(Near(p, mip.expected, 4)) << p.r << " " << p.g << " " << p.b;
  }
}

TEST_F(RendererTest, APictureReadFromTheCacheFolderShowsWhatWasPainted) {
  CacheFolder::SetOverride(dataDir + "/cache");
  // Four different colours, so that a swapped row, column or channel would show.
  auto paint = [] {
    PixelImage p(2, 2);
    p.Set(0, 0, {1, 0, 0, 1});
    p.Set(1, 0, {0, 1, 0, 1});
    p.Set(0, 1, {0, 0, 1, 1});
    p.Set(1, 1, {1, 1, 1, 1});
    return p;
  };
  // Draws the picture for one frame and returns its four quarters, left to right and then top to
  // bottom. The samples lie on the outer side of the texel centres at 150 and 250, where
  // neighbouring colours do not blend in.
  auto show = [this](const std::shared_ptr<Texture>& texture) {
    int pass = Renderer::AddOverlayPass(0, [&] {
      Renderer2D::DrawQuad({100, 100, 200, 200}, texture.get(), {0, 0, 1, 1}, Color::white());
    });
    RunFrames(1);
    Renderer::RemoveOverlayPass(pass);
    return std::vector<Pixel>{At(140, 140), At(260, 140), At(140, 260), At(260, 260)};
  };
  // The texture is a temporary that lives until show returns, which is long enough because show
  // removes its pass first.
  const std::vector<Pixel> painted = show(PictureCache::Get("quads", 1, paint));
  EXPECT_TRUE(Near(painted[0], {1, 0, 0}));
  EXPECT_TRUE(Near(painted[3], {1, 1, 1}));
  // As the next start finds it: nothing in memory, the pixels in the cache folder.
  Engine::Get().Reset();
  // Points the cache back at the folder filled before the reset.
  CacheFolder::SetOverride(dataDir + "/cache");
  int paintedAgain = 0;
  // This painter gives a blank picture, so running it would change both the counter and the
  // pixels.
  const std::vector<Pixel> loaded = show(PictureCache::Get("quads", 1, [&] {
    ++paintedAgain;
    return PixelImage(2, 2);
  }));
  EXPECT_EQ(paintedAgain, 0);
  for (std::size_t i = 0; i < painted.size(); ++i) {
    // No tolerance here: the trip through the file must keep each pixel exactly.
    EXPECT_EQ(loaded[i].r, painted[i].r) << i;
    EXPECT_EQ(loaded[i].g, painted[i].g) << i;
    EXPECT_EQ(loaded[i].b, painted[i].b) << i;
  }
}

TEST_F(RendererTest, APictureMadeWhenDrawnFetchesItsPixelsOnceAtItsFirstDraw) {
  int fetched = 0;
  // The size is passed up front, so it can be asked for without fetching any pixels.
  auto texture = Texture::WhenDrawn(2, 1, [&fetched] {
    ++fetched;
    return std::vector<std::uint8_t>{0, 255, 0, 255, 0, 255, 0, 255};
  });
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 1);
  RunFrames(2);
  EXPECT_EQ(fetched, 0);  // made, but nothing drew it
  int pass = Renderer::AddOverlayPass(0, [&] {
    Renderer2D::DrawQuad({100, 100, 100, 100}, texture.get(), {0, 0, 1, 1}, Color::white());
  });
  // Three frames draw the picture, yet the pixels may be fetched only for the first.
  RunFrames(3);
  Renderer::RemoveOverlayPass(pass);
  EXPECT_EQ(fetched, 1);
  EXPECT_TRUE(Near(At(150, 150), {0, 1, 0}));
}

TEST_F(RendererTest, APictureWhoseKeptPixelsVanishBeforeItIsDrawnIsPaintedAtItsFirstDraw) {
  const std::string cache = dataDir + "/cache";
  CacheFolder::SetOverride(cache);
  // The first run paints red and the second offers blue under the same key and version, so the
  // colour on screen tells where the pixels came from.
  auto red = [] { return PixelImage(4, 4, {1, 0, 0, 1}); };
  // The result is dropped at once; the call is there to leave a file in the cache folder.
  PictureCache::Get("red", 1, red);
  Engine::Get().Reset();
  CacheFolder::SetOverride(cache);
  int painted = 0;
  auto texture = PictureCache::Get("red", 1, [&painted] {
    ++painted;
    return PixelImage(4, 4, {0, 0, 1, 1});
  });
  EXPECT_EQ(painted, 0);  // only its size is read until it is drawn
  // The kept pixels go before the first draw (another start cleaned the cache folder).
  int removed = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(cache)) {
    // Only picture files are removed and counted; anything else in the folder stays.
    if (file.path().extension() == ".picture") removed += std::filesystem::remove(file.path()) ? 1 : 0;
  }
  // If no file went, the draw below would read the kept red and the test would prove nothing.
  ASSERT_EQ(removed, 1);
  int pass = Renderer::AddOverlayPass(0, [&] {
    Renderer2D::DrawQuad({100, 100, 100, 100}, texture.get(), {0, 0, 1, 1}, Color::white());
  });
  RunFrames(1);
  Renderer::RemoveOverlayPass(pass);
  // With the file gone, the first draw has to fall back on the painter handed to Get, which
  // therefore must stay callable after Get returns.
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(Near(At(150, 150), {0, 0, 1}));
}

TEST_F(RendererTest, ACoveredScreenShowsTheCoverAloneAndGetsWhatLiesBeneathReady) {
  BuildScene();
  const Color cover{0.1f, 0.0f, 0.3f};
  int fetched = 0;
  auto picture = Texture::WhenDrawn(2, 1, [&fetched] {
    ++fetched;
    return std::vector<std::uint8_t>{0, 255, 0, 255, 0, 255, 0, 255};
  });
  int passes = 0;
  int pass = Renderer::AddOverlayPass(20, [&] {
    ++passes;
    Renderer2D::DrawQuad({100, 100, 100, 100}, picture.get(), {0, 0, 1, 1}, Color::white());
  });
  Renderer::SetScreenCover(cover);
  RunFrames(2);
  // Only the cover shows: not the sky, the table, the top nor the overlays.
  EXPECT_EQ(DistinctColours(renderer->lastFrame()), 1);
  EXPECT_TRUE(Near(At(270, 20), cover));
  EXPECT_TRUE(Near(At(150, 150), cover));
  EXPECT_TRUE(Near(At(120, 910), cover));
  // The passes ran, and the picture they draw was fetched under the cover, once.
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(fetched, 1);

  Renderer::SetScreenCover(std::nullopt);
  RunFrames(1);
  Renderer::RemoveOverlayPass(pass);
  EXPECT_EQ(fetched, 1);
  EXPECT_TRUE(Near(At(150, 150), {0, 1, 0}));
  EXPECT_TRUE(Near(At(270, 20), kSky));
  EXPECT_TRUE(Near(At(120, 910), kOverlay));
}

TEST_F(RendererTest, OverlayPassesRunInOrderAndBlend) {
  std::vector<int> ran;
  // Added first but with the higher number, so the order of the calls cannot pass for the order of
  // the passes.
  int late = Renderer::AddOverlayPass(5, [&] {
    ran.push_back(5);
    Renderer2D::DrawQuad({0, 0, 100, 100}, nullptr, {0, 0, 1, 1}, {0, 0, 1, 0.5f});
  });
  int early = Renderer::AddOverlayPass(-3, [&] {
    ran.push_back(-3);
    Renderer2D::DrawQuad({0, 0, 100, 100}, nullptr, {0, 0, 1, 1}, {1, 0, 0, 1});
  });
  RunFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{-3, 5}));
  // Half of blue over full red gives (0.5, 0, 0.5); drawn the other way round, the red would cover
  // the blue.
  EXPECT_TRUE(Near(At(50, 50), {0.5f, 0, 0.5f}, 4)) << "half blue over red";

  Renderer::RemoveOverlayPass(early);
  // Forgets the first frame's entries so that the next check sees one frame only.
  ran.clear();
  RunFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{5}));
  // With red gone, half blue over black gives 0.5 blue. It also shows that the last frame's
  // picture was cleared.
  EXPECT_TRUE(Near(At(50, 50), {0, 0, 0.5f}, 4)) << "half blue over the black of no camera";
  Renderer::RemoveOverlayPass(late);
}

TEST_F(RendererTest, TrailsFollowAndParticlesFlyThenFade) {
  GameObject* cam = GameObject::Create("Cam");
  // The camera has no tag, so main() finds it as the first active one.
  cam->AddComponent<Camera>()->backgroundColor = Color::black();
  cam->transform()->SetPosition({0, 0, -10});

  GameObject* mover = GameObject::Create("Mover");
  Trail* trail = mover->AddComponent<Trail>();
  trail->startColor = {1, 0, 1, 1};
  trail->endColor = {1, 0, 1, 1};
  trail->startWidth = trail->endWidth = 0.6f;
  trail->time = 10;
  // Placed at the start of the path before any frame runs, so that the trail has no stretch
  // leading in from the origin.
  mover->transform()->SetPosition({-3, 0, 0});
  for (int i = 0; i <= 30; ++i) {
    // Steps of 0.2 take the object from x = -3 to x = 3, one frame each, passing x = 0 halfway.
    mover->transform()->SetPosition({-3 + 0.2f * static_cast<float>(i), 0, 0});
    RunFrames(1);
  }
  EXPECT_GT(trail->pointCount(), 20);
  // Along the path behind the object the ribbon shows, above and below it not.
  Vector3 behind = Camera::main()->WorldToScreenPoint({0, 0, 0});
  Pixel on = At(static_cast<int>(behind.x), static_cast<int>(behind.y));
  // The ribbon is magenta: strong red and blue with hardly any green.
  EXPECT_GT(on.r, 150);
  EXPECT_GT(on.b, 150);
  EXPECT_LT(on.g, 40);
  Vector3 above = Camera::main()->WorldToScreenPoint({0, 1, 0});
  // One unit up is well outside the ribbon, which reaches only 0.3 to each side of the path.
  EXPECT_TRUE(Near(At(static_cast<int>(above.x), static_cast<int>(above.y)), Color::black()));

  // The shorter time also applies to points already laid down. The object now stands still while
  // they age.
  trail->time = 0.1f;
  RunFrames(12);
  EXPECT_LE(trail->pointCount(), 2) << "old points are forgotten";

  GameObject* blast = GameObject::Create("Blast");
  ParticleBurst* burst = blast->AddComponent<ParticleBurst>();
  // Set before the first frame, so that the burst does not go off by itself and the count starts
  // at zero.
  burst->playOnStart = false;
  burst->lifetime = 0.5f;
  RunFrames(1);
  EXPECT_EQ(burst->aliveCount(), 0);
  burst->Emit(40);
  // Emitted particles count at once, before another frame runs.
  EXPECT_EQ(burst->aliveCount(), 40);
  RunFrames(60);
  EXPECT_EQ(burst->aliveCount(), 0) << "all faded out after their lifetime";
}
}  // namespace
