// Screenshot and share on a headless app: the capture frame's area of a drawn frame becomes a
// PNG in the pictures folder, opened (share) or announced by a toast (save); one capture at a
// time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/app.h"
#include "locale/localizator.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/share.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "services/screenshot_and_share.h"

namespace fs = std::filesystem;

namespace {

struct ShareTest : ::testing::Test {
  std::unique_ptr<lumivo::App> app;
  ScreenshotAndShare* share = nullptr;
  std::vector<std::vector<std::string>> launched;
  fs::path pictures = fs::temp_directory_path() / ("lumivo-pictures-" + std::to_string(::getpid()));
  fs::path data = fs::temp_directory_path() / ("lumivo-shot-" + std::to_string(::getpid()));

  void SetUp() override {
    fs::remove_all(pictures);
    fs::remove_all(data);
    ::setenv("LUMIVO_PICTURES", pictures.c_str(), 1);
    Localizator::Clear();
    Localizator::LoadFromText(R"({"en": {"ShareText": "Look! ", "SaveToast": "Picture saved"}})",
                              "t");
    lumivo::AppOptions o = lumivo::AppOptions::Headless(200, 320);
    auto made = lumivo::App::Create(o);
    ASSERT_TRUE(made) << made.error();
    app = std::move(made.value());
    app->share().SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
    app->engine().services().Set<platform::PreferenceStore>(&app->prefs());
    app->engine().services().Set<platform::Device>(&app->device());
    app->engine().services().Set<platform::Share>(&app->share());
    auto& e = app->engine();
    e.RegisterScene("Win", [this](platform::Scene& s) {
      auto& e = s.engine();
      auto* canvas = scenes::ui_kit::MakeCanvas(e, "UI", 0);
      auto* back = platform::ui::CreateUIObject(e, "Back", &canvas->transform());
      back->GetComponent<platform::ui::RectTransform>()->Stretch();
      back->AddComponent<platform::ui::Image>()->color = platform::Color{0.9f, 0.2f, 0.1f, 1};
      // The capture frame: the upper half of the reference screen.
      auto* frame = scenes::ui_kit::Place(e, "Frame", &canvas->transform(), {0, 480}, {1080, 960});
      share = canvas->gameObject()->AddComponent<ScreenshotAndShare>();
      share->Canvas = canvas->GetComponent<platform::ui::RectTransform>();
      share->ScreenshotCaptureFrame = frame;
      share->CaptureFile = (data / "capture.png").string();
    });
    e.LoadScene("Win");
    Steps(2);
  }
  void TearDown() override {
    app.reset();
    Localizator::Clear();
    ::unsetenv("LUMIVO_PICTURES");
    fs::remove_all(pictures);
    fs::remove_all(data);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) app->Step();
  }
  // The picture is written off the frame thread: frames (a few real milliseconds apart) until
  // the capture has ended, at most two seconds.
  void StepsUntilCaptured() {
    Steps(2);
    for (int i = 0; i < 2000 && share->isSharing; ++i) {
      app->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Steps(2);
  }
  std::vector<fs::path> Pictures() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pictures, ec)) out.push_back(e.path());
    return out;
  }
};

TEST_F(ShareTest, SharingWritesTheFramedAreaAsAPictureAndOpensItOnce) {
  share->Action(0);
  share->Action(0);  // a second tap during the capture is ignored
  EXPECT_TRUE(share->isSharing);
  StepsUntilCaptured();
  EXPECT_FALSE(share->isSharing);
  auto files = Pictures();
  ASSERT_EQ(files.size(), 1u);
  auto png = platform::LoadPng(files[0].string());
  ASSERT_TRUE(png) << png.error();
  // The frame as laid out on this screen (the canvas scales the reference layout to fit).
  EXPECT_EQ(png.value().width, std::min(200, int(share->cutoutSize.x)));
  EXPECT_LE(png.value().height, int(share->cutoutSize.y));  // clamped at the screen's top edge
  EXPECT_GT(png.value().height, 120);
  EXPECT_LT(png.value().height, 320);
  EXPECT_GT(png.value().PixelColor(100, 80).r, 0.8f);  // the drawn red, not an empty image
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", files[0].string()}));
  EXPECT_EQ(ScreenshotAndShare::ShareMessage(),
            "Look! https://play.google.com/store/apps/details?id=com.lumivogames.lumivo #lumivo");
  EXPECT_TRUE(ScreenshotAndShare::screenshotPath.empty());
}

TEST_F(ShareTest, SavingShowsTheToastAndInstagramOnlyCaptures) {
  share->Action(2);
  StepsUntilCaptured();
  ASSERT_EQ(Pictures().size(), 1u);
  const platform::DeviceToast* toast = app->device().CurrentToast(0);
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->text, "Picture saved");
  EXPECT_TRUE(launched.empty());

  share->Action(1);
  StepsUntilCaptured();
  EXPECT_EQ(Pictures().size(), 1u);
  EXPECT_TRUE(launched.empty());
  EXPECT_FALSE(share->isSharing);
}

}  // namespace
