#pragma once
// The game window: SDL2 with an OpenGL ES 3.0 context, portrait 540 x 960 by default and
// resizable. As a frame system it pumps SDL's events into Input each frame. There is at
// most one; headless runs have none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

struct SDL_Window;

// Listeners told when the window stops or starts being the one the player looks at
// (focus lost or gained, minimised or restored).
class FocusListeners {
 public:
  // Returns an id for Remove.
  int Add(std::function<void(bool focused)> listener);
  void Remove(int id);
  void Notify(bool focused);

 private:
  struct Entry {
    int id;
    std::function<void(bool)> listener;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

// Multisampled edges: Auto has them on a GPU and not on a software renderer, where 4x
// samples cost several times the frame.
enum class Antialiasing { Auto, On, Off };

struct WindowSettings {
  std::string title = "Spin Tops";
  int width = 540;
  int height = 960;
  // Off lets frames go as fast as they render (measuring).
  bool vsync = true;
  Antialiasing antialiasing = Antialiasing::Auto;
};

class Window : public FrameSystem {
 public:
  // Opens the window; on failure returns nullptr and a one-line reason in `error`.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The open window, or nullptr (headless).
  static Window* Current();
  // Changes each time a GL context is created, so GL objects can tell whether theirs lives.
  static int ContextGeneration();

  // Drawable size in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Focused() const { return focused_; }
  // Samples per pixel of the window's framebuffer (0 or 1: none).
  int Samples() const { return samples_; }
  // Mesa's llvmpipe, softpipe or swrast.
  bool SoftwareRenderer() const { return software_; }

  void PollInput() override;
  void Present();

  static inline FocusListeners OnFocusChanged;

 private:
  Window() = default;
  void UpdateSize();
  void SetFocused(bool focused);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  // Window points to drawable pixels (high-density screens differ).
  float pointScaleX_ = 1;
  float pointScaleY_ = 1;
  bool hasFocus_ = true;
  bool minimised_ = false;
  bool focused_ = true;
  int samples_ = 0;
  bool software_ = false;
};
