#pragma once
// The device: a window with input (SDL) or a headless target on a virtual clock.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/result.h"
#include "platform/graphics.h"

namespace platform {

class TextRenderer;

struct InputEvent {
  // Text, Composition and EditKey come only while text input is on (SetTextInput).
  enum class Type {
    PointerDown,
    PointerUp,
    PointerMove,
    Back,
    Key,
    Wheel,
    Text,
    Composition,
    EditKey
  };
  Type type = Type::PointerDown;
  // Mouse 0, the space key -1, touches 1, 2, ... in the order the fingers went down.
  int pointerId = 0;
  glm::vec2 position{0.0f, 0.0f};  // window pixels, y down; times PixelScale() = output pixels
  int key = 0;                     // SDL keycode for Key events; an EditKey for EditKey
  glm::vec2 wheel{0.0f};           // Wheel: steps, y up = away from the user
  std::string text{};              // Text: typed UTF-8; Composition: the input method's draft
};

struct AppEvents {
  bool quit = false;
  bool paused = false;
  bool resumed = false;
  bool focusGained = false;
  bool focusLost = false;
  bool resized = false;
  // The renderer lost its textures or what its render targets held (they are made again).
  bool renderReset = false;
};

// Where the game's data lives: $LUMIVO_ASSETS, else "assets" beside the executable.
std::string AssetsPath();

class Backend {
 public:
  Backend();
  virtual ~Backend();

  // Appends this frame's input (injected events first) and reports application changes.
  virtual AppEvents PollEvents(std::vector<InputEvent>& out) = 0;
  virtual Graphics& graphics() = 0;
  // The shared text renderer over graphics(), fonts from AssetsPath()/fonts; made on first use.
  TextRenderer& text();
  virtual void Present() = 0;
  // Seconds since start: the wall clock, or the virtual clock when headless.
  virtual double RealTime() const = 0;
  // Frame pacing. Headless: advances the virtual clock by the frame time and returns at once.
  virtual void WaitForNextFrame(int targetFps) = 0;
  virtual bool IsHeadless() const = 0;
  virtual glm::ivec2 WindowSize() const = 0;
  // Output pixels per window pixel (2 on a high-density screen).
  virtual float PixelScale() const = 0;

  // Called when the app is about to go to the background (or loses focus or is minimised), so
  // stores can be synced before the system suspends or kills the process.
  void SetBeforeSuspend(std::function<void()> hook) { beforeSuspend_ = std::move(hook); }
  // Queues a simulated event for the next PollEvents (tests, the simulator, replays).
  void InjectEvent(const InputEvent& event) { injected_.push_back(event); }

  // Keyboard text on or off for a focused text field (on a phone: its on-screen keyboard),
  // with the field's rectangle in output pixels (x, y, width, height) to keep it in view.
  void SetTextInput(bool on, glm::vec4 rect);
  bool textInputActive() const { return textInput_; }

 protected:
  void RunBeforeSuspend() {
    if (beforeSuspend_) beforeSuspend_();
  }
  void TakeInjected(std::vector<InputEvent>& out);
  // The platform's side of SetTextInput, called when it changes; none without a keyboard.
  virtual void ApplyTextInput(bool /*on*/, glm::vec4 /*rect*/) {}
  // Subclasses call this in their destructor before the renderer goes away.
  void ReleaseText();

 private:
  std::function<void()> beforeSuspend_;
  std::deque<InputEvent> injected_;
  bool textInput_ = false;
  glm::vec4 textRect_{0.0f};
  std::unique_ptr<TextRenderer> text_;
};

struct WindowOptions {
  // SDL's renderer by name ("opengl", "opengles2", "software"); empty: the best there is.
  // A named one that cannot be had fails the creation rather than drawing another way.
  std::string renderer;
  // Above 0: a virtual clock moving this much a frame, no pacing and no device input (only
  // injected events), so a window draws exactly what the headless backend would (shots).
  double frameSeconds = 0.0;
};

// Portrait, resizable, high-DPI window with an accelerated vsynced renderer (software if that
// fails). Fails with one line, e.g. "no display available (SDL: ...)".
core::Result<std::unique_ptr<Backend>> CreateWindowBackend(int width = 540, int height = 960,
                                                           const std::string& title = "Lumivo",
                                                           const WindowOptions& options = {});

// No window: SDL's software renderer into a surface; the clock advances frameSeconds per frame.
std::unique_ptr<Backend> CreateHeadlessBackend(int width, int height,
                                               double frameSeconds = 1.0 / 60.0);

}  // namespace platform
