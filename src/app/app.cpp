/*
 * Builds the program's parts in order of dependence and drives them one frame at a time. Create
 * picks a backend and a preference store, then the services and the engine whose systems draw
 * through that backend. Step polls the backend, hands input to the engine, runs its frame, takes
 * pending captures before the present and then waits for the next frame. Run repeats Step until
 * quit_ is set or the frame limit is reached, while ShotPicture runs one extra Step to catch a
 * picture.
 */
#include "app/app.h"

#include <time.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/web/browser.h"
#endif

#include <cstdio>
#include <cstdlib>

#include "core/log.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/notifications.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/share.h"
#include "platform/text.h"

namespace lumivo {

namespace {

// Draws the device's short toast over everything, like the system's own toast.
class ToastOverlay : public platform::EngineSystem {
 public:
  ToastOverlay(platform::Backend& backend, platform::Device& device)
      : backend_(backend), device_(device) {}
  void Render(platform::Engine&) override {
    // Timed by the real clock, so a toast also runs out while game time is stopped.
    const platform::DeviceToast* toast = device_.CurrentToast(backend_.RealTime());
    if (!toast) return;
    platform::Graphics& g = backend_.graphics();
    const glm::vec2 out(g.OutputSize());
    // The text height follows the output: 960 pixels high gives 21, and anything below 12 is
    // raised to 12. Lines wrap at 80% of the width.
    const int px = std::max(12, int(out.y * 0.022f));
    auto text = backend_.text().Render(toast->text, px, platform::Color{1, 1, 1, 1},
                                       int(out.x * 0.8f), platform::TextAlign::Center);
    if (!text.texture) return;
    const glm::vec2 size(text.size);
    const glm::vec2 pad(px * 1.2f, px * 0.7f);
    // Centred across, with the text starting 82% of the way down. The padding only widens the box
    // behind it and does not move the text.
    const glm::vec2 pos(out.x * 0.5f - size.x * 0.5f, out.y * 0.82f);
    g.DrawRect(pos.x - pad.x, pos.y - pad.y, size.x + 2 * pad.x, size.y + 2 * pad.y,
               platform::Color{0.1f, 0.1f, 0.12f, 0.85f});
    const glm::vec2 corners[4] = {pos, pos + glm::vec2(size.x, 0), pos + size,
                                  pos + glm::vec2(0, size.y)};
    g.DrawQuad(text.texture, corners, platform::UvRect{}, platform::Color{1, 1, 1, 1},
               platform::BlendMode::Alpha);
  }

 private:
  platform::Backend& backend_;
  platform::Device& device_;
};

}  // namespace

core::Result<std::unique_ptr<App>> App::Create(const AppOptions& options) {
  std::unique_ptr<App> app(new App());
  app->options_ = options;
  // Only a headless run without a renderer name does without a window. With a name it opens a real
  // one but keeps the fixed frameSeconds.
  if (options.headless && options.windowRenderer.empty()) {
    app->backend_ =
        platform::CreateHeadlessBackend(options.width, options.height, options.frameSeconds);
  } else {
    platform::WindowOptions window;
    if (options.headless) {
      window.renderer = options.windowRenderer == "window" ? "" : options.windowRenderer;
      window.frameSeconds = options.frameSeconds;
    }
    auto backend = platform::CreateWindowBackend(options.width, options.height, "Lumivo", window);
    // The half-built App is destroyed on this return, which is why the destructor checks engine_
    // and prefs_ before using them.
    if (!backend) return core::Fail(backend.error());
    app->backend_ = std::move(backend.value());
  }

  // A headless run with a prefsPath still uses that file, unless prefsInMemory is set.
  if (options.prefsInMemory || (options.headless && options.prefsPath.empty())) {
    app->prefs_ = std::make_unique<platform::PreferenceStore>();
  } else {
    std::string path = options.prefsPath;
    // Holds the reason no path could be found, which the in-memory store is given with its notice.
    std::string noFolder;
    if (path.empty()) {
      auto def = platform::PreferenceStore::DefaultPath();
      if (def)
        path = def.value();
      else
        noFolder = def.error();
    }
#ifdef __EMSCRIPTEN__
    // A browser that refused IndexedDB: memory, with the same notice as a desktop's.
    if (!platform::browser::StorageReady()) {
      path.clear();
      noFolder = platform::browser::StorageProblem();
    }
#endif
    app->prefs_ = !path.empty() ? platform::PreferenceStore::Open(path)
                                : platform::PreferenceStore::InMemoryBecause(
                                      noFolder + "; progress is kept in memory only this run");
  }
  platform::PreferenceStore* prefs = app->prefs_.get();
  app->share_ = std::make_unique<platform::Share>();
  // Borrows the store and the device, so it is made after prefs_.
  app->notifications_ = std::make_unique<platform::LocalNotifications>(*prefs, app->device_);
  // A suspended program may be killed without its destructor running, so unsaved progress is
  // written here.
  app->backend_->SetBeforeSuspend([prefs] { prefs->Flush(); });

  // Stays false when sound is off or fails to start, and then Step and the destructor leave the
  // audio system alone.
  if (options.audio) app->audio_ = platform::AudioSystem::Init();

  app->engine_ = std::make_unique<platform::Engine>();
  platform::Engine& e = *app->engine_;
  e.AddSystem<platform::Physics2D>(e);
  e.AddSystem<platform::RenderSystem>(&app->backend_->graphics(), &app->backend_->text());
  AddUiSystem(e, app->backend_.get());
  e.AddSystem<ToastOverlay>(*app->backend_, app->device_);
  // The clock starts once set-up is done, so the first frame's time step does not include the
  // set-up itself.
  app->lastTime_ = app->backend_->RealTime();
  return app;
}

void App::SetAnalytics(std::unique_ptr<platform::AnalyticsService> analytics) {
  analytics_ = std::move(analytics);
}

App::~App() {
  // Scenes go first, while the services their components may use still exist. The flush comes
  // after the engine is gone, so values written during the unload are stored too.
  if (engine_) engine_->UnloadAll();
  engine_.reset();
  analytics_.reset();
  if (prefs_) prefs_->Flush();
  if (audio_) platform::AudioSystem::Shutdown();
}

void App::Step() {
  std::vector<platform::InputEvent> events;
  const platform::AppEvents app = backend_->PollEvents(events);
  if (app.quit) quit_ = true;
  if (app.renderReset)
    if (auto* rs = engine_->GetSystem<platform::RenderSystem>()) rs->RedrawTargets();
  // Pause goes out before resume, so when one poll brings both the game ends up running. The flags
  // below follow the same order.
  if (app.paused) engine_->SendApplicationPause(true);
  if (app.resumed) engine_->SendApplicationPause(false);
  if (app.focusLost) engine_->SendApplicationFocus(false);
  if (app.focusGained) engine_->SendApplicationFocus(true);
  // Sound holds while the game is in the background or without focus.
  if (app.paused) background_ = true;
  if (app.resumed) background_ = false;
  if (app.focusLost) unfocused_ = true;
  if (app.focusGained) unfocused_ = false;
  // Two flags, because the states overlap: a game that is resumed but still without focus stays
  // silent.
  if (audio_) platform::AudioSystem::SetPaused(background_ || unfocused_);

  std::vector<platform::PointerEvent> pointers;
  std::vector<platform::TextEvent> typed;
  bool back = false;
  // Events come in window points while the engine works in output pixels: at a scale of 2, a press
  // at (100, 50) becomes (200, 100).
  const float scale = backend_->PixelScale();
  for (const auto& ev : events) {
    using T = platform::InputEvent::Type;
    switch (ev.type) {
      case T::PointerDown:
        pointers.push_back({platform::PointerEvent::Type::Down, ev.pointerId, ev.position * scale});
        break;
      case T::PointerUp:
        pointers.push_back({platform::PointerEvent::Type::Up, ev.pointerId, ev.position * scale});
        break;
      case T::PointerMove:
        pointers.push_back({platform::PointerEvent::Type::Move, ev.pointerId, ev.position * scale});
        break;
      case T::Wheel: {
        platform::PointerEvent wheel{platform::PointerEvent::Type::Scroll, ev.pointerId,
                                     ev.position * scale};
        // Only the position is scaled; the wheel amount is passed on as it came.
        wheel.scroll = ev.wheel;
        pointers.push_back(wheel);
        break;
      }
      case T::Back:
        back = true;
        break;
      // Plain keys are dropped here; the ones for editing text arrive as EditKey.
      case T::Key:
        break;
      case T::Text:
        typed.push_back({platform::TextEvent::Type::Text, ev.text});
        break;
      case T::Composition:
        typed.push_back({platform::TextEvent::Type::Composition, ev.text});
        break;
      case T::EditKey:
        typed.push_back(
            {platform::TextEvent::Type::Key, {}, static_cast<platform::EditKey>(ev.key)});
        break;
    }
  }
  // Handed over before the engine's frame, so components see a press in the frame that polled it.
  // Several Back events in one poll count as one.
  engine_->input().BeginFrame(std::move(pointers), back);
  engine_->input().SetTextEvents(std::move(typed));
  web_.Pump();

  const double now = backend_->RealTime();
  // A clock that steps back gives a step of zero rather than a negative one.
  const double dt = std::max(0.0, now - lastTime_);
  lastTime_ = now;
  engine_->Frame(dt);
#ifdef __EMSCRIPTEN__
  platform::browser::FrameDone(engine_->time().time);
#endif
  // A focused text field asks for the keyboard; it goes away with the focus.
  backend_->SetTextInput(engine_->input().textInputWanted(), engine_->input().textInputRect());
  prefs_->Pump();
  progressWatch_.Update(*prefs_, device_);
  // Captures are read after the engine has drawn and before Present, while the picture is still
  // defined.
  if (share_->CapturePending()) share_->TakeFrame(Screenshot());
  if (notifications_) notifications_->Poll();
  if (captureBeforePresent_) *captureBeforePresent_ = Screenshot();
  // Cleared at once: it points to a local of ShotPicture, which is gone by the next ordinary
  // frame.
  captureBeforePresent_ = nullptr;
  backend_->Present();
  // Labels drawn this frame are now on the screen: the text cache may let go of older ones
  // (without this every string ever drawn, each score and timer, keeps its texture).
  backend_->text().NextFrame();
  if (!presented_) {
    presented_ = true;
    ReportFirstFrame();
  }
  // Checked last, so a quit asked during this frame still lets it be presented; Run then stops
  // before the next one.
  if (device_.QuitRequested()) quit_ = true;
  backend_->WaitForNextFrame(engine_->time().targetFrameRate);
}

// Start-up measurements: a launcher puts its CLOCK_MONOTONIC time (ns) in LUMIVO_LAUNCHED_AT
// just before starting the game, which answers how long the first frame took to reach the screen.
void App::ReportFirstFrame() {
#ifdef __EMSCRIPTEN__
  platform::browser::FirstFrameDrawn();
#endif
  const char* at = std::getenv("LUMIVO_LAUNCHED_AT");
  if (!at || !*at) return;
  char* end = nullptr;
  const long long launched = std::strtoll(at, &end, 10);
  // A value with trailing characters, such as "123ms", is ignored rather than half read.
  if (!end || *end != '\0') return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Both times are brought to nanoseconds: 2 s and 5,000,000 ns make 2,005,000,000, and a launch
  // at 1,900,000,000 is reported as 105.000 ms.
  const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  std::fprintf(stderr, "lumivo: first frame %.3f ms after launch\n", double(ns - launched) / 1e6);
}

int App::Run(int maxFrames) {
#ifdef __EMSCRIPTEN__
  // The browser calls each frame at the screen's rate; this never returns (the page stays).
  (void)maxFrames;
  // The lambda captures nothing, since the browser's loop takes a plain function pointer; the App
  // travels through the void pointer instead.
  emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->Step(); }, this, 0, 1);
#endif
  // A limit of 0 or less means no limit, and a quit already requested runs no frame at all.
  for (int frame = 0; !quit_ && (maxFrames <= 0 || frame < maxFrames); ++frame) Step();
  return 0;
}

platform::Image App::ShotPicture() {
  if (backend_->IsHeadless()) return Screenshot();
  platform::Image picture;
  // Step fills this picture just before its present.
  captureBeforePresent_ = &picture;
  lastTime_ = backend_->RealTime();  // a frame of no time: the same picture again
  Step();
  // A wrong size is only logged, and the picture is still returned as drawn.
  if (picture.width != options_.width || picture.height != options_.height)
    core::Log::Warning("the window drew " + std::to_string(picture.width) + "x" +
                       std::to_string(picture.height) + ", not the " +
                       std::to_string(options_.width) + "x" + std::to_string(options_.height) +
                       " asked (a screen too small, or a high-density one)");
  return picture;
}

platform::Image App::Screenshot() {
  // Drawing may have left another target selected, so the screen is chosen before its pixels are
  // read. It stays selected afterwards.
  backend_->graphics().SetTarget(0);
  return backend_->graphics().ReadPixels();
}

}  // namespace lumivo
