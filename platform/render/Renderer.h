#pragma once
// Draws each frame into the window: the 3D scene seen by the main camera (solid meshes,
// then see-through ones, then trails and particles), then the overlay passes in ascending
// order, then keeps a copy of the frame when a screenshot is wanted, then presents.
// Made only when there is a window; headless runs have no renderer and make no GL calls.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/PixelImage.h"

class Window;
class Camera;
class ColorBatch;
class Texture;

// How much of each material's light is worked out. Full: as the material asks. Light, for
// a software renderer, where every shaded pixel is CPU time the game needs: curved parts
// are lit per vertex instead of per pixel, and a flat face lit per vertex (the table) is
// lit once per draw, with no highlight. Auto: Light on a software renderer, else Full.
enum class Shading { Auto, Full, Light };

class Renderer : public FrameSystem {
 public:
  explicit Renderer(Window& window, Shading shading = Shading::Auto);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Overlay passes draw with Renderer2D. Passes of equal order run in the order added.
  // Registering works without a window (the pass is then never called). Returns an id
  // for RemoveOverlayPass.
  static int AddOverlayPass(int order, std::function<void()> draw);
  static void RemoveOverlayPass(int id);

  // A colour that covers the whole screen from above every pass (a scene change's fader at
  // its full), or none. While the screen is covered a frame shows that colour alone, and
  // what lies beneath is only made ready (textures uploaded, texts laid out) and not
  // rasterised: a new scene built under the cover pays for its first draw there, and the
  // first frame it shows costs no more than any other.
  static void SetScreenCover(std::optional<Color> cover);
  static std::optional<Color> ScreenCover();

  // Keeps every frame from now on, so the last one can be written with WriteScreenshot.
  void CaptureFrames(bool on) { capture_ = on; }
  bool capturing() const { return capture_; }
  // Writes the last kept frame as a PNG; false (and a log line) when there is none or the
  // file cannot be written.
  bool WriteScreenshot(const std::string& path) const;
  const PixelImage& lastFrame() const { return lastFrame_; }

  // Full or Light, as chosen for this window.
  Shading shading() const { return shading_; }

  void Render() override;

 private:
  void DrawMeshes(const Camera& camera);
  // The covered frame's stand-in for DrawMeshes: every visible mesh and its texture reach
  // the GPU, nothing is drawn.
  void PrepareMeshes();
  void DrawEffects(const Camera& camera);
  void DrawOverlays();

  struct MeshProgram;

  Window& window_;
  Shading shading_;
  // One program per Lighting kind, in its order.
  std::array<std::unique_ptr<MeshProgram>, 3> programs_;
  std::unique_ptr<ColorBatch> batch_;
  std::shared_ptr<Texture> whiteTexture_;
  std::shared_ptr<Texture> particleTexture_;
  std::shared_ptr<Texture> trailTexture_;
  bool capture_ = false;
  PixelImage lastFrame_;
};
