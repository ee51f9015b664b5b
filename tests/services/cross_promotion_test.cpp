// The cross-promotion against a loopback service: the request path by language, the button
// shown only once data arrived, the picture download, the link rule and the pulse.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "audio/audio_setup.h"
#include "core/trace.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "scenes/services_objects.h"
#include "scenes/ui_kit.h"
#include "services/dorvik_window.h"
#include "services/kestro_ads.h"
#include "services/kestro_ads_ui.h"
#include "services_fixture.h"
#include "support/loopback_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* kId = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";

// Sets up a loopback service and, through Build, a hand-made promotion: the loader, the button and
// a window with its panel, name and picture.
struct CrossPromotionTest : ServicesFixture {
  platform::Web web;
  testsupport::LoopbackServer server;
  std::vector<std::string> paths;
  KestroAdsUI* ui = nullptr;
  fs::path folder = fs::temp_directory_path() / ("lumivo-promo-" + std::to_string(::getpid()));

  CrossPromotionTest() {
    testsupport::ClearProxyEnvironment();
    engine.services().Set<platform::Web>(&web);
    // The received data is static and would carry over from one test to the next, so it is cleared
    // on both sides.
    KestroAdsUI::dataWWW.clear();
    // The pattern accepts any id and language and records the path for the tests to compare. The
    // reply has a field "extra" that no test reads; it must not stop the promotion from loading.
    server.server().Get(
        R"(/api/startscreen/.*)", [this](const httplib::Request& req, httplib::Response& res) {
          paths.push_back(req.path);
          res.set_content(R"({"caption":"Sky Blocks","url":"https://example.org/sky","image":")" +
                              server.Url("/pic.png") + R"(","extra":1})",
                          "application/json");
        });
    server.server().Get("/pic.png", [](const httplib::Request&, httplib::Response& res) {
      // The PNG signature followed by 64 filler bytes: enough to be downloaded and stored, though
      // not a real picture. The tests look at the path and the file, not at pixels.
      res.set_content(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'x'), "image/png");
    });
    EXPECT_TRUE(server.Start());
  }
  ~CrossPromotionTest() override {
    engine.UnloadAll();
    KestroAdsUI::dataWWW.clear();
    ::unsetenv("LUMIVO_LANGUAGE");
    // Stopped explicitly because members are destroyed in reverse order: paths would go before
    // server, while a handler could still append to it.
    server.Stop();
    fs::remove_all(folder);
  }

  void Build(const std::string& host) {
    // The components get their fields after AddComponent, so creating and wiring happen in one
    // batch that ends when the last field is set.
    engine.BeginBatch();
    auto* loader = engine.CreateObject("KestroAds")->AddComponent<KestroAds>();
    loader->KestroId = kId;
    loader->Host = host;
    auto* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    ui = canvas->AddComponent<KestroAdsUI>();
    auto* button = platform::ui::CreateUIObject(engine, "Button", &canvas->transform());
    ui->ButtonImage = button->AddComponent<platform::ui::Image>();
    ui->AD = platform::ui::CreateUIObject(engine, "AD", &canvas->transform());
    auto* window = platform::ui::CreateUIObject(engine, "Window", &canvas->transform());
    auto* panel = platform::ui::CreateUIObject(engine, "Panel", &window->transform());
    ui->AdsWindow = window->AddComponent<Dorvik::Window>();
    ui->AdsWindow->WindowPanel = panel;
    // The panel starts closed, so a test can see that the click opens it.
    panel->SetActive(false);
    ui->Name = platform::ui::CreateUIObject(engine, "Name", &panel->transform())
                   ->AddComponent<platform::ui::Text>();
    ui->Image = platform::ui::CreateUIObject(engine, "Image", &panel->transform())
                    ->AddComponent<platform::ui::Image>();
    ui->PictureFolder = folder.string();
    engine.EndBatch();
  }
  // Frames with the web pumped, until `done` or 5 s.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Pumped before the frame, so what a callback delivers is there for the frame that follows.
      web.Pump();
      engine.Frame(1.0 / 60);
      // The engine's time advances by a fixed 1/60 s per turn, but the server answers in real
      // time; the pause gives it some.
      std::this_thread::sleep_for(2ms);
    }
    return done();
  }
};

TEST_F(CrossPromotionTest, TheButtonAppearsWithThePromotionAndItsPicture) {
  Build(server.Url(""));
  Frames(1);
  EXPECT_FALSE(ui->ButtonImage->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return ui->ButtonImage->gameObject()->activeSelf(); }));
  // Many frames may have passed, yet the promotion was asked for only once.
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], std::string("/api/startscreen/") + kId + "/eng/");
  EXPECT_TRUE(ui->AD->activeSelf());
  EXPECT_EQ(ui->Name->text, "Sky Blocks");
  EXPECT_EQ(ui->URL, "https://example.org/sky");
  EXPECT_EQ(ui->ButtonImage->sprite.path, (folder / "promotion.png").string());
  // Both images show the one downloaded file.
  EXPECT_EQ(ui->Image->sprite.path, ui->ButtonImage->sprite.path);
  EXPECT_TRUE(fs::exists(folder / "promotion.png"));

  ui->OnClick_OpenLinkWindow();
  EXPECT_TRUE(ui->AdsWindow->WindowPanel->activeSelf());
  // Following the link opens the address once and closes the window.
  ui->OnClick_KestroLink();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/sky"}));
  EXPECT_FALSE(ui->AdsWindow->WindowPanel->activeSelf());
  // With a scheme that is not allowed the click adds nothing, so the list keeps its single entry.
  ui->URL = "javascript:alert(1)";
  ui->OnClick_KestroLink();
  EXPECT_EQ(opened.size(), 1u) << "only http and https links open";
}

TEST_F(CrossPromotionTest, ARussianDeviceAsksForTheRussianPromotion) {
  ::setenv("LUMIVO_LANGUAGE", "ru", 1);
  Build(server.Url(""));
  // Waits for the request alone; the language is part of its path, so the reply is not needed.
  ASSERT_TRUE(RunUntil([&] { return !paths.empty(); }));
  EXPECT_EQ(paths[0], std::string("/api/startscreen/") + kId + "/rus/");
}

TEST_F(CrossPromotionTest, AnUnreachableServiceLeavesTheButtonHidden) {
  // Nothing is expected to listen on port 1, so the connection is refused quickly.
  Build("http://127.0.0.1:1");
  RunUntil([&] { return Logged("WWW Error: "); });
  EXPECT_TRUE(Logged("WWW Error: "));
  // More frames after the error, in case the button would appear late.
  Frames(30);
  EXPECT_FALSE(ui->ButtonImage->gameObject()->activeSelf());
  EXPECT_FALSE(ui->AD->activeSelf());
}

TEST_F(CrossPromotionTest, TheButtonPulsesOnceEveryTwoOverScaleSpeedSeconds) {
  Build("");
  ui->scaleSpeed = 2;
  // The scale runs from 1 to 2 along the curve. At scaleSpeed 2 one way takes 1 / 2 = 0.5 s, or 30
  // frames, and there and back takes 2 / 2 = 1 s.
  ui->ScaleCurve = platform::AnimationCurve::Linear(0, 1, 1, 2);
  auto scaleAfter = [&](int frames) {
    Frames(frames);
    return ui->ButtonImage->transform().localScale().x;
  };
  const float start = scaleAfter(1);
  const float half = scaleAfter(30);  // 0.5 s: the top of the swing
  const float full = scaleAfter(30);  // 1 s: back down
  // The whole rise is 1; asking for 0.8 leaves room for samples that miss the turning points by a
  // frame.
  EXPECT_GT(half, start + 0.8f);
  EXPECT_NEAR(full, start, 0.1f);
  // The id becomes a segment of the request path, so text with slashes and dots must not count as
  // one.
  EXPECT_FALSE(KestroAds::IsGuid("../../etc"));
  EXPECT_TRUE(KestroAds::IsGuid(kId));
}

// Each button of the authored promotion clicks once: the window's buttons are the kit's, which
// click by themselves, and the promotion adds no second click of its own.
TEST_F(CrossPromotionTest, EachButtonOfThePromotionClicksOnce) {
  std::vector<std::string> sounds;
  // The trace carries other events as well, so only the sound lines are kept for counting.
  core::Trace::SetSink([&](std::string_view l) {
    if (l.find("\"type\":\"sound\"") != std::string::npos) sounds.emplace_back(l);
  });
  audio::CreateAudioObjects(engine);
  audio::EnsureAudioManager(engine);
  engine.BeginBatch();
  auto* canvas = scenes::ui_kit::MakeCanvas(engine, "UI", 0);
  KestroAdsUI* promo =
      scenes::MakePromotion(engine, &canvas->transform(), {0, 0}, &canvas->transform());
  engine.EndBatch();
  ASSERT_NE(promo, nullptr);
  // The main button is reached through the promotion's ButtonImage, the others by object name. The
  // first match wins, and nullptr for an unknown name is caught by the assertion in the loop.
  auto button = [&](const std::string& name) -> platform::ui::Button* {
    if (name == "Button") return promo->ButtonImage->GetComponent<platform::ui::Button>();
    for (auto* b : engine.FindObjectsOfType<platform::ui::Button>(true))
      if (b->gameObject()->name() == name) return b;
    return nullptr;
  };
  for (const char* name : {"Button", "Open", "Close"}) {
    SCOPED_TRACE(name);
    platform::ui::Button* b = button(name);
    ASSERT_NE(b, nullptr);
    // Emptied for each button, so the count covers this click alone: silence fails just as a
    // double click does.
    sounds.clear();
    b->onClick.Raise();
    EXPECT_EQ(sounds.size(), 1u);
  }
  // The sink refers to the local sounds, so it is removed before that vector goes away.
  core::Trace::SetSink(nullptr);
}

}  // namespace
