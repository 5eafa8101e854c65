/*
 * Opens the SDL window with its OpenGL ES context and turns SDL's events into pointer, size and
 * focus changes for the game. Open runs its checks and creation steps in order, undoes them on
 * failure, and publishes the window through g_current only once everything works. From then on
 * PollInput drains the event queue and Present shows the finished picture. Size events go through
 * UpdateSize, which also sets the scales that mouse positions are multiplied by, while window and
 * app events feed two flags from which SetFocused gets a single focus state.
 */
#include "platform/render/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/device/DeviceEvents.h"
#include "platform/device/Input.h"
#include "platform/engine/Log.h"

namespace {
// Does not own the window: the caller of Open holds the unique_ptr, and the destructor clears this
// pointer so that Current answers null again.
Window* g_current = nullptr;
// Goes up on opening and again on closing, so a number remembered beside a GL object stops
// matching as soon as its context dies: the first window runs under 1, closing it makes 2, the
// next runs under 3.
int g_generation = 0;

constexpr int kSmoothSamples = 4;

// Asks the current GL context, so one must exist before the call. A renderer without a name counts
// as software, which keeps Auto on the plain window.
bool IsSoftwareRenderer() {
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return true;
  std::string renderer = name;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
    if (renderer.find(soft) != std::string::npos) return true;
  }
  return false;
}

// Multisampling gives the tops smooth silhouettes; machines without it still get a window.
SDL_Window* CreateGlWindow(const WindowSettings& s, int samples, SDL_GLContext& context) {
  // SDL keeps these attributes for the whole process and reads them when a window is created. Open
  // may try several sample counts in a row, so each attempt starts from the defaults and sets
  // everything before SDL_CreateWindow.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  SDL_Window* window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                        s.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return nullptr;
  context = SDL_GL_CreateContext(window);
  // A failed attempt leaves no window behind, so the caller only tests the returned pointer and
  // can try again with fewer samples.
  if (!context) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return window;
}
}  // namespace

// Ids count up from 1 and are not handed out again, so removing one that is already gone changes
// nothing.
int FocusListeners::Add(std::function<void(bool)> listener) {
  entries_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void FocusListeners::Remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

// As the copy is what gets walked, a listener added during the round first hears the next change,
// and one removed during it is still called this time.
void FocusListeners::Notify(bool focused) {
  auto copy = entries_;  // a listener may add or remove listeners
  for (const Entry& e : copy) e.listener(focused);
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  if (g_current) {
    error = "a window is already open";
    return nullptr;
  }
  // Unless a video driver is asked for by name, a desktop without a display is told so at
  // once, rather than probing drivers or falling back to SDL's invisible offscreen one.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // A variable set to an empty string counts as not set.
  bool chosen = asked && *asked;
#if defined(__linux__) && !defined(__ANDROID__)
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (!chosen && !(x11 && *x11) && !(wayland && *wayland)) {
    error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // These drivers start without a screen, so they are refused unless picked by name:
  // SDL_VIDEODRIVER=dummy gets past this test.
  if (!chosen && (driver == "offscreen" || driver == "dummy")) {
    error = "no display available (only SDL's " + driver + " video driver could start)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Auto starts plain: whether the renderer is a GPU is known only once a context exists.
  SDL_GLContext context = nullptr;
  SDL_Window* window = nullptr;
  // On asks for 4 samples first and falls back to a plain window; Off and Auto go straight to the
  // plain one.
  if (settings.antialiasing == Antialiasing::On) window = CreateGlWindow(settings, kSmoothSamples, context);
  if (!window) window = CreateGlWindow(settings, 0, context);
  // The sample count is fixed when the window is made, so switching a GPU to multisampling means
  // replacing both window and context. If the new pair fails, the plain one is made again.
  if (window && settings.antialiasing == Antialiasing::Auto && !IsSoftwareRenderer()) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    window = CreateGlWindow(settings, kSmoothSamples, context);
    if (!window) window = CreateGlWindow(settings, 0, context);
  }
  if (!window) {
    error = std::string("no display available (no OpenGL ES 3.0 window: ") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // The 11 characters compared end at the major version, so "OpenGL ES 3.2" passes and "OpenGL ES
  // 2.0" does not.
  if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    // The message is put together before the context is deleted, because the version string
    // belongs to that context.
    error = std::string("no display available (OpenGL ES 3.0 is missing, the driver offers ") +
            (version ? version : "nothing") + ")";
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  if (!settings.vsync) {
    SDL_GL_SetSwapInterval(0);
  } else if (SDL_GL_SetSwapInterval(1) != 0) {
    Log::Info("No vertical sync; frames are paced by sleeping");
  }
  int samples = 0;
  // Reads back what the driver granted, which may differ from what was asked; this value is logged
  // and later answered by Samples.
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log::Info(std::string("Window ") + std::to_string(settings.width) + "x" + std::to_string(settings.height) + " (" +
            driver + ") on " + version + " (" + (renderer ? renderer : "unknown renderer") + "), " +
            (samples > 1 ? std::to_string(samples) + "x antialiasing" : "no antialiasing"));

  // Gamepads come with the window that pumps their events.
  DeviceEvents::Start();
  // The constructor is private, which rules out std::make_unique here.
  std::unique_ptr<Window> w(new Window());
  w->window_ = window;
  w->context_ = context;
  w->samples_ = samples;
  w->software_ = IsSoftwareRenderer();
  ++g_generation;
  g_current = w.get();
  // Must follow the assignment of window_, which it queries; it fills in the size and the point
  // scales before the first events are polled.
  w->UpdateSize();
  return w;
}

Window::~Window() {
  if (g_current == this) g_current = nullptr;
  ++g_generation;  // every GL object of this context is gone with it
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  // The video subsystem stays up for the next window of the process: starting SDL's X11
  // driver a second time fails now and then, and the game would lose its display.
  Input::SetScreenSize({540, 960});
}

Window* Window::Current() { return g_current; }

int Window::ContextGeneration() { return g_generation; }

// Sizes are held at 1 or more, so code dividing by them never meets zero. A window of 540 x 960
// points with 1080 x 1920 pixels gets scales of 2, and a click at point (270, 480) becomes pixel
// (540, 960).
void Window::UpdateSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  width_ = std::max(pw, 1);
  height_ = std::max(ph, 1);
  pointScaleX_ = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
  pointScaleY_ = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1.0f;
  // A replay keeps the recorded screen, whatever size its window is given.
  if (!Input::Replaying()) Input::SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
}

// Reports changes only: PollInput calls this after each window event, and repeats of the same
// state end here. In a replay the state is still stored, just not announced.
void Window::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  // A replay's focus changes are the recorded ones: the watcher's window does not pause it.
  if (!Input::Replaying()) OnFocusChanged.Notify(focused);
}

void Window::PollInput() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Engine::Get().RequestQuit(0);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them are dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // The mouse is always pointer 0; fingers are numbered above it.
        Input::DeliverPointer(
            {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Down : PointerEvent::Up,
             0,
             {static_cast<float>(e.button.x) * pointScaleX_, static_cast<float>(e.button.y) * pointScaleY_}});
        break;
      case SDL_MOUSEMOTION:
        // Motion without the left button held is dropped, so hovering never reaches Input.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
        Input::DeliverPointer(
            {PointerEvent::Move,
             0,
             {static_cast<float>(e.motion.x) * pointScaleX_, static_cast<float>(e.motion.y) * pointScaleY_}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // The reverse of the mouse check: touches SDL makes up from the mouse are dropped, or one
        // click would arrive twice.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::Down
                                  : e.type == SDL_FINGERUP ? PointerEvent::Up
                                                           : PointerEvent::Move;
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // pixel size and not by the point scales: 0.5 across 1080 pixels is 540. Adding 1 to the
        // id keeps finger 0 apart from the mouse.
        Input::DeliverPointer({kind,
                               static_cast<int>(e.tfinger.fingerId) + 1,
                               {e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)}});
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            hasFocus_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            hasFocus_ = false;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
          default:
            break;
        }
        // Worked out from both flags after every window event, so the order of events does not
        // matter: a window restored without focus stays unfocused, and losing focus and then being
        // minimised is announced once.
        SetFocused(hasFocus_ && !minimised_);
        break;
      // hasFocus_ is left alone here, so coming back to the foreground restores the focus the
      // window had before.
      case SDL_APP_WILLENTERBACKGROUND:
        minimised_ = true;
        SetFocused(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        minimised_ = false;
        SetFocused(hasFocus_);
        break;
      default:
        DeviceEvents::Handle(e);
        break;
    }
  }
}

void Window::Present() { SDL_GL_SwapWindow(window_); }
