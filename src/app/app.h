#pragma once
// The running program: backend (window or headless), engine with its systems, and the device
// services. Owns the frame loop.
#include <functional>
#include <memory>
#include <string>

#include "app/progress_notice.h"
#include "core/result.h"
#include "platform/backend.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/web.h"

namespace platform {
class AnalyticsService;
class LocalNotifications;
class Share;
}  // namespace platform

namespace lumivo {

struct AppOptions {
  bool headless = false;
  int width = 540;  // window points (headless: pixels)
  int height = 960;
  double frameSeconds = 1.0 / 60.0;  // headless virtual frame time
  std::string prefsPath;             // empty: the user's data folder (window) or memory (headless)
  bool prefsInMemory = false;
  bool audio = true;
  // A headless run drawn in a real window instead (shots of what a player's renderer draws):
  // "window" the renderer the game would pick, else SDL's renderer by name ("opengl",
  // "opengles2", "software"). The clock stays virtual and the device's input is ignored.
  std::string windowRenderer;

  // A headless run of `width` x `height` pixels, no sound: tests, benches, sim and shots.
  static AppOptions Headless(int width, int height) {
    AppOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    o.audio = false;
    return o;
  }
};

void AddUiSystem(platform::Engine& engine, platform::Backend* backend);

class App {
 public:
  static core::Result<std::unique_ptr<App>> Create(const AppOptions& options);
  ~App();

  platform::Engine& engine() { return *engine_; }
  platform::Backend& backend() { return *backend_; }
  platform::PreferenceStore& prefs() { return *prefs_; }
  platform::Device& device() { return device_; }
  platform::Web& web() { return web_; }
  platform::Share& share() { return *share_; }
  platform::LocalNotifications& notifications() { return *notifications_; }
  platform::AnalyticsService* analytics() { return analytics_.get(); }  // none in headless runs
  void SetAnalytics(std::unique_ptr<platform::AnalyticsService> analytics);
  bool headless() const { return options_.headless; }

  // One frame: input, web results, the engine's frame, present, pacing.
  void Step();
  // Frames until the device asks to quit or the window closes (or `maxFrames` when above 0).
  int Run(int maxFrames = 0);
  // The screen as drawn by the last frame.
  platform::Image Screenshot();
  // The picture for a shot. A window's screen is only defined until it is presented, so there
  // the last frame is drawn once more, with no time passing, and read before its present.
  platform::Image ShotPicture();

 private:
  App() = default;
  void DrawToast();
  void ReportFirstFrame();

  AppOptions options_;
  std::unique_ptr<platform::Backend> backend_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::PreferenceStore> prefs_;
  platform::Device device_;
  ProgressWatch progressWatch_;
  platform::Web web_;
  std::unique_ptr<platform::Share> share_;
  std::unique_ptr<platform::LocalNotifications> notifications_;
  std::unique_ptr<platform::AnalyticsService> analytics_;
  double lastTime_ = 0;
  bool quit_ = false;
  bool audio_ = false;
  bool presented_ = false;
  platform::Image* captureBeforePresent_ = nullptr;
  bool background_ = false, unfocused_ = false;
};

}  // namespace lumivo
