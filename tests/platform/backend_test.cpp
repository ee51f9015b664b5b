/*
 * Checks both backends through the same interface: the headless one with injected events and a
 * simulated clock, the window one with real SDL events pushed into SDL's queue. In both cases
 * nothing is seen until PollEvents translates what is waiting, so each test pushes first, polls
 * once and then looks at the events and the application flags. Environment variables steer the
 * choice of video driver and assets folder, and are put back after each use.
 */
#include "platform/backend.h"

#include <SDL2/SDL.h>  // tests only see SDL through its system include path
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/text.h"

namespace platform {
namespace {

// Sets a variable, or unsets it when the value is null, and restores the earlier state at the end
// of the scope. `had_` tells a variable that was set to an empty string from one that was not set
// at all. The old value is copied because setenv may invalidate the pointer from getenv; the name
// is kept as a pointer and must outlive the object, as string literals do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(HeadlessBackendTest, VirtualClockAdvancesOneFrameTimePerFrame) {
  auto b = CreateHeadlessBackend(120, 200, 0.02);
  EXPECT_TRUE(b->IsHeadless());
  EXPECT_EQ(b->WindowSize(), glm::ivec2(120, 200));
  EXPECT_EQ(b->graphics().OutputSize(), glm::ivec2(120, 200));
  EXPECT_FLOAT_EQ(b->PixelScale(), 1.0f);
  EXPECT_DOUBLE_EQ(b->RealTime(), 0.0);
  b->WaitForNextFrame(60);
  b->WaitForNextFrame(30);  // the request does not change the simulated step
  b->WaitForNextFrame(60);
  // Three frames of 0.02 s give 0.06 s, whatever rate was asked for. The tolerance covers the
  // rounding of repeated addition.
  EXPECT_NEAR(b->RealTime(), 0.06, 1e-12);
}

TEST(HeadlessBackendTest, InjectedEventsArriveOnceInOrder) {
  auto b = CreateHeadlessBackend(100, 100);
  b->InjectEvent({InputEvent::Type::PointerDown, 0, {10, 20}, 0});
  b->InjectEvent({InputEvent::Type::PointerUp, 0, {11, 21}, 0});
  b->InjectEvent({InputEvent::Type::Back, 0, {}, 0});
  std::vector<InputEvent> events;
  const AppEvents app = b->PollEvents(events);
  EXPECT_FALSE(app.quit);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(events[0].position, glm::vec2(10, 20));
  EXPECT_EQ(events[1].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(events[2].type, InputEvent::Type::Back);
  // Emptied before the second poll, so anything found afterwards was delivered twice.
  events.clear();
  (void)b->PollEvents(events);
  EXPECT_TRUE(events.empty());
}

TEST(HeadlessBackendTest, SharedTextRendererUsesTheAssetsFonts) {
  ScopedEnv env("LUMIVO_ASSETS", LUMIVO_BINARY_DIR "/assets");
  EXPECT_EQ(AssetsPath(), LUMIVO_BINARY_DIR "/assets");
  auto b = CreateHeadlessBackend(100, 100);
  EXPECT_TRUE(b->text().HasFonts());
  EXPECT_NE(b->text().Render("Lumivo", 20, Color::White()).texture, 0u);
}

TEST(AssetsPathTest, FallsBackBesideTheExecutable) {
  ScopedEnv env("LUMIVO_ASSETS", nullptr);
  const std::string path = AssetsPath();
  // Guards the substr below: with fewer than seven characters, size() - 7 would wrap round to a
  // huge position.
  ASSERT_GE(path.size(), 7u);
  EXPECT_EQ(path.substr(path.size() - 7), "/assets");
}

TEST(WindowBackendTest, NoDisplayFailsWithOneLine) {
  ScopedEnv env("SDL_VIDEODRIVER", "no-such-driver");
  auto b = CreateWindowBackend();
  ASSERT_FALSE(b.ok());
  // rfind with position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(b.error().rfind("no display available (SDL: ", 0), 0u) << b.error();
  EXPECT_EQ(b.error().find('\n'), std::string::npos);
}

// The dummy video driver gives a real SDL window without a screen, so the input rules can be
// checked with pushed SDL events.
class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver is needed only while the window is made; the variable is restored when SetUp
    // returns and the backend goes on using the dummy driver.
    ScopedEnv env("SDL_VIDEODRIVER", "dummy");
    auto made = CreateWindowBackend(540, 960, "test");
    ASSERT_TRUE(made.ok()) << made.error();
    backend_ = std::move(*made);
    // Making a window can queue events of its own. They are thrown away here so that a test sees
    // only what it pushed.
    std::vector<InputEvent> drain;
    (void)backend_->PollEvents(drain);
  }
  AppEvents Poll(std::vector<InputEvent>& out) { return backend_->PollEvents(out); }
  // SDL copies the event into its queue, so the tests may change one event object and push it
  // again.
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }

  std::unique_ptr<Backend> backend_;
};

TEST_F(WindowInputTest, MouseTouchAndSpaceArePressesEscapeIsBack) {
  EXPECT_FALSE(backend_->IsHeadless());
  EXPECT_EQ(backend_->WindowSize(), glm::ivec2(540, 960));

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = 0;
  e.button.x = 100;
  e.button.y = 200;
  Push(e);
  e.button.which = SDL_TOUCH_MOUSEID;  // the mouse copy of a touch
  Push(e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 77;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  Push(f);
  f.type = SDL_FINGERUP;
  Push(f);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_SPACE;
  Push(k);
  k.key.repeat = 1;  // held key: no second press
  Push(k);
  k.key.repeat = 0;
  k.key.keysym.sym = SDLK_ESCAPE;
  Push(k);
  k.key.keysym.sym = SDLK_AC_BACK;
  Push(k);

  std::vector<InputEvent> ev;
  (void)Poll(ev);
  // Eight events were pushed and two vanish: the mouse copy of the touch and the repeat of the
  // held space key.
  ASSERT_EQ(ev.size(), 6u);
  EXPECT_EQ(ev[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(ev[0].pointerId, 0);
  EXPECT_EQ(ev[0].position, glm::vec2(100, 200));
  EXPECT_EQ(ev[1].type, InputEvent::Type::PointerDown);
  // SDL's finger id 77 becomes pointer 1, and the release must carry the same number. The mouse is
  // pointer 0 and the space key -1, so the three cannot be taken for each other.
  EXPECT_EQ(ev[1].pointerId, 1);
  // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270 and 0.25 * 960 = 240.
  EXPECT_EQ(ev[1].position, glm::vec2(270, 240)) << "finger position in window pixels";
  EXPECT_EQ(ev[2].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(ev[2].pointerId, 1);
  EXPECT_EQ(ev[3].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(ev[3].pointerId, -1);
  EXPECT_EQ(ev[3].position, glm::vec2(100, 200)) << "space presses where the mouse last was";
  EXPECT_EQ(ev[4].type, InputEvent::Type::Back);
  EXPECT_EQ(ev[5].type, InputEvent::Type::Back);
}

TEST_F(WindowInputTest, GoingToTheBackgroundRunsTheHookAndPauses) {
  int synced = 0;
  // The hook captures a local counter by reference. Checking for exactly 1 catches a hook that is
  // skipped as well as one that runs twice.
  backend_->SetBeforeSuspend([&] { ++synced; });
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  Push(e);
  std::vector<InputEvent> ev;
  AppEvents app = Poll(ev);
  EXPECT_TRUE(app.paused);
  EXPECT_EQ(synced, 1);

  e.type = SDL_APP_DIDENTERFOREGROUND;
  Push(e);
  app = Poll(ev);
  EXPECT_TRUE(app.resumed);

  e.type = SDL_QUIT;
  Push(e);
  EXPECT_TRUE(Poll(ev).quit);
}

// A GPU that resets (a phone's lost GL context) takes every texture with it: each comes back
// under its id, from its file or its pixels, with its sampling, and the frame is as before.
// Drawn into a render target, so the renderer's own textures are used on any renderer.
TEST_F(WindowInputTest, ADeviceResetBringsEveryTextureBack) {
  Graphics& g = backend_->graphics();
  // Four RGBA pixels: red, green, blue and a half-clear white, so a lost alpha channel would show
  // as well as a lost colour.
  const uint8_t checker[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  const TextureId made = g.CreateTexture(2, 2, checker);
  g.SetTextureSmooth(made, false);
  const TextureId file = g.LoadTexture(LUMIVO_SOURCE_DIR "/tests/fixtures/showcase_270x480.png");
  // A failed load would otherwise go unnoticed, since the placeholder would look the same before
  // and after the reset.
  ASSERT_NE(file, g.PlaceholderTexture());
  const TextureId target = g.CreateRenderTarget(300, 300);
  // Draws both textures into the target, then copies it to the window and reads that back. The
  // target is filled afresh on each call, so the comparison needs the target to be usable after
  // the reset, not to have kept its old contents.
  auto frame = [&] {
    g.SetTarget(target);
    g.Clear(Color{0.2f, 0.4f, 0.6f, 1.0f});
    const glm::vec2 a[4] = {
        {10, 10}, {130, 10}, {130, 130}, {10, 130}};  // the 2x2 blown up: nearest
    g.DrawQuad(made, a, UvRect{}, Color{1, 1, 1, 1}, BlendMode::Alpha);
    const glm::vec2 b[4] = {{150, 10}, {285, 10}, {285, 250}, {150, 250}};
    g.DrawQuad(file, b, UvRect{}, Color{1, 1, 1, 1}, BlendMode::Alpha);
    g.SetTarget(0);
    g.Clear(Color{0, 0, 0, 1});
    g.Copy(target, RectI{10, 10, 300, 300});
    return g.ReadPixels();
  };
  const Image before = frame();
  const std::size_t textures = g.TextureCount();
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  Push(e);
  std::vector<InputEvent> ev;
  EXPECT_TRUE(Poll(ev).renderReset);
  EXPECT_EQ(g.TextureCount(), textures);
  for (TextureId id : {made, file, target}) EXPECT_TRUE(g.IsValid(id));
  // Exactly zero: a checker that came back with smooth sampling would already differ along its
  // inner edges.
  EXPECT_EQ(ImageDifference(frame(), before), 0.0);
  e.type = SDL_RENDER_TARGETS_RESET;
  Push(e);
  EXPECT_TRUE(Poll(ev).renderReset);
}

}  // namespace
}  // namespace platform
