#include "platform/sdl/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "core/log.h"
#include "platform/input.h"
#include "platform/sdl/device_motor.h"

namespace platform {

core::Result<std::unique_ptr<Backend>> WindowBackend::Create(int width, int height,
                                                             const std::string& title,
                                                             const WindowOptions& options) {
  // A finger must arrive once, as a touch, never also as a synthetic mouse click (and back).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return core::Fail(std::string("no display available (SDL: ") + SDL_GetError() + ")");
  }
  // Without a screen SDL quietly falls back to an invisible driver; the game would then run
  // unseen, so that counts as no display unless someone asked for it by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return core::Fail("no display available (SDL: only the invisible \"" + driver +
                      "\" video driver started)");
  }
  std::unique_ptr<WindowBackend> backend(new WindowBackend());
  backend->virtualFrame_ = std::max(0.0, options.frameSeconds);
  if (!options.renderer.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderer.c_str());
  backend->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!backend->window_) {
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return core::Fail("no display available (SDL: " + reason + ")");
  }
  // On the virtual clock nothing waits for the screen.
  const Uint32 vsync = backend->virtualFrame_ > 0 ? 0 : SDL_RENDERER_PRESENTVSYNC;
  const bool software = options.renderer == "software";
  backend->renderer_ =
      SDL_CreateRenderer(backend->window_, -1,
                         (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) | vsync |
                             SDL_RENDERER_TARGETTEXTURE);
  if (!backend->renderer_ && options.renderer.empty()) {
    core::Log::Warning(std::string("accelerated renderer unavailable (") + SDL_GetError() +
                       "), using software");
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!backend->renderer_) {
    std::string reason = SDL_GetError();
    if (!options.renderer.empty())
      return core::Fail("renderer " + options.renderer + " unavailable (SDL: " + reason + ")");
    return core::Fail("no renderer available (SDL: " + reason + ")");
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(backend->renderer_, &info) == 0) {
    backend->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    core::Log::Info(std::string("renderer: ") + info.name + (backend->vsync_ ? " (vsync)" : ""));
  }
  // SDL goes on to another renderer when the one asked for fails; a shot of "opengles2" drawn
  // by another would compare the wrong thing.
  if (!options.renderer.empty() && (!info.name || options.renderer != info.name))
    return core::Fail("renderer " + options.renderer + " unavailable (SDL gave " +
                      (info.name ? info.name : "none") + ")");
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(backend->window_), &mode) == 0) {
    backend->refreshRate_ = mode.refresh_rate;
  }
  // Desktop SDL starts with text input on; it stays off until a text field takes the focus,
  // so no input method or on-screen keyboard comes up over the game.
  SDL_StopTextInput();
  backend->graphics_ = std::make_unique<Graphics>(backend->renderer_);
  backend->ShareWindowSurface();
  backend->startCounter_ = SDL_GetPerformanceCounter();
  sdl::InstallDeviceMotor();
  return std::unique_ptr<Backend>(std::move(backend));
}

WindowBackend::~WindowBackend() {
  sdl::ReleaseDeviceMotor();
  ReleaseText();
  graphics_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int WindowBackend::FingerPointer(int64_t fingerId, bool create) {
  if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
  if (!create) return -100;
  int id = 1;
  while (
      std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
    ++id;
  fingers_[fingerId] = id;
  return id;
}

// Without a GPU the renderer draws into the window's own surface; the span drawer writes there
// too. The surface changes with the window's size, so it is looked up again after the events.
void WindowBackend::ShareWindowSurface() {
  if (!graphics_ || !graphics_->IsSoftware()) return;
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  const Uint32 f = s ? s->format->format : 0;
  const bool bgra = f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
  const bool rgba = f == SDL_PIXELFORMAT_ABGR8888;
  if (!s || SDL_MUSTLOCK(s) || !(bgra || rgba)) {
    graphics_->SetScreenPixels(nullptr, 0, 0, 0);
    return;
  }
  graphics_->SetScreenPixels(static_cast<uint8_t*>(s->pixels), s->w, s->h, s->pitch, bgra);
}

AppEvents WindowBackend::PollEvents(std::vector<InputEvent>& out) {
  TakeInjected(out);
  AppEvents app;
  const glm::ivec2 size = WindowSize();
  auto suspend = [&] {
    if (!suspended_) RunBeforeSuspend();
    suspended_ = true;
    app.paused = true;
  };
  auto resume = [&] {
    if (suspended_) app.resumed = true;
    suspended_ = false;
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) {
      if (e.type == SDL_RENDER_DEVICE_RESET && graphics_) graphics_->RestoreTextures();
      app.renderReset = true;
      continue;
    }
    // On the virtual clock the window only shows what is drawn: the device's own input and
    // focus changes would make a shot depend on where the mouse was.
    if (virtualFrame_ > 0) continue;
    switch (e.type) {
      case SDL_QUIT:
        app.quit = true;
        break;
      case SDL_APP_TERMINATING:
        RunBeforeSuspend();
        app.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        suspend();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        resume();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            app.resized = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
#ifdef __EMSCRIPTEN__
          case SDL_WINDOWEVENT_HIDDEN:  // the page's tab is hidden or the phone locked
#endif
            suspend();
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            resume();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            app.focusGained = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            RunBeforeSuspend();
            app.focusLost = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        lastMouse_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        out.push_back(InputEvent{e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                               : InputEvent::Type::PointerUp,
                                 0, lastMouse_, 0});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        lastMouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        out.push_back(InputEvent{InputEvent::Type::PointerMove, 0, lastMouse_, 0});
        break;
      case SDL_MOUSEWHEEL: {
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        InputEvent wheel{InputEvent::Type::Wheel, 0, lastMouse_, 0};
        wheel.wheel = glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
        out.push_back(wheel);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const glm::vec2 pos{e.tfinger.x * static_cast<float>(size.x),
                            e.tfinger.y * static_cast<float>(size.y)};
        const int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id == -100) break;  // motion or lift of a finger we never saw go down
        InputEvent::Type type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                                : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                         : InputEvent::Type::PointerMove;
        out.push_back(InputEvent{type, id, pos, 0});
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        break;
      }
      case SDL_TEXTINPUT:
        if (textInputActive()) {
          InputEvent text{InputEvent::Type::Text};
          text.text = e.text.text;
          out.push_back(std::move(text));
        }
        break;
      case SDL_TEXTEDITING:
        if (textInputActive()) {
          InputEvent draft{InputEvent::Type::Composition};
          draft.text = e.edit.text;
          out.push_back(std::move(draft));
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode key = e.key.keysym.sym;
        const bool down = e.type == SDL_KEYDOWN;
        // Held editing keys repeat (a held backspace keeps deleting).
        if (down && textInputActive() && EditKeyEvent(key, out)) break;
        if (e.key.repeat) break;
        // While typing, space is a letter (it comes as text), not a press.
        if (key == SDLK_SPACE && textInputActive()) break;
        if (key == SDLK_SPACE) {
          const glm::vec2 pos = lastMouse_.x >= 0.0f ? lastMouse_ : glm::vec2(size) * 0.5f;
          out.push_back(InputEvent{
              down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, -1, pos, key});
        } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
          if (down) out.push_back(InputEvent{InputEvent::Type::Back, 0, {}, key});
        } else if (down) {
          out.push_back(InputEvent{InputEvent::Type::Key, 0, {}, key});
        }
        break;
      }
      default:
        break;
    }
  }
  ShareWindowSurface();
  return app;
}

bool WindowBackend::EditKeyEvent(int sdlKey, std::vector<InputEvent>& out) const {
  EditKey k;
  switch (sdlKey) {
    case SDLK_BACKSPACE:
      k = EditKey::Backspace;
      break;
    case SDLK_DELETE:
      k = EditKey::Delete;
      break;
    case SDLK_LEFT:
      k = EditKey::Left;
      break;
    case SDLK_RIGHT:
      k = EditKey::Right;
      break;
    case SDLK_HOME:
      k = EditKey::Home;
      break;
    case SDLK_END:
      k = EditKey::End;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      k = EditKey::Return;
      break;
    default:
      return false;
  }
  out.push_back(InputEvent{InputEvent::Type::EditKey, 0, {}, static_cast<int>(k)});
  return true;
}

void WindowBackend::ApplyTextInput(bool on, glm::vec4 rect) {
  if (!on) {
    SDL_StopTextInput();
    return;
  }
  const float scale = std::max(0.01f, PixelScale());
  SDL_Rect r{static_cast<int>(rect.x / scale), static_cast<int>(rect.y / scale),
             static_cast<int>(rect.z / scale), static_cast<int>(rect.w / scale)};
  SDL_SetTextInputRect(&r);
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void WindowBackend::Present() { SDL_RenderPresent(renderer_); }

double WindowBackend::RealTime() const {
  if (virtualFrame_ > 0) return virtualClock_;
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowBackend::WaitForNextFrame(int targetFps) {
  if (virtualFrame_ > 0) {
    virtualClock_ += virtualFrame_;
    return;
  }
#ifdef __EMSCRIPTEN__
  // The browser paces the frames (and stops them in a hidden tab); a page must never sleep.
  (void)targetFps;
  return;
#endif
  // No request: the display's own rate. A hidden or minimised window wakes ten times a second.
  const int fps = targetFps > 0 ? targetFps : (refreshRate_ > 0 ? refreshRate_ : 60);
  const double period = suspended_ ? 0.1 : 1.0 / fps;
  const bool vsyncHolds =
      !suspended_ && vsync_ && refreshRate_ > 0 && std::abs(refreshRate_ - fps) <= 2;
  const double now = RealTime();
  double wake = 0.0;
  if (vsyncHolds) {
    // The present already waited for the screen; a present that came back early (some
    // compositors, a covered window) must not turn the loop into a spin, so sleep up to a
    // little before the next refresh would be due.
    wake = lastFrame_ + period - 0.003;
  } else {
    if (nextFrame_ <= 0.0 || now - nextFrame_ > period * 4) nextFrame_ = now;  // no catch-up burst
    nextFrame_ += period;
    wake = nextFrame_;
  }
  if (wake > now) std::this_thread::sleep_for(std::chrono::duration<double>(wake - now));
  lastFrame_ = RealTime();
}

glm::ivec2 WindowBackend::WindowSize() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

float WindowBackend::PixelScale() const {
  int ww = 0;
  int wh = 0;
  int ow = 0;
  int oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  return ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
}

core::Result<std::unique_ptr<Backend>> CreateWindowBackend(int width, int height,
                                                           const std::string& title,
                                                           const WindowOptions& options) {
  return WindowBackend::Create(width, height, title, options);
}

}  // namespace platform
