/*
 * Renders the showcase scene on a headless app and compares the picture with a stored PNG, then
 * drives the scene's button and slider with injected pointer events. Both tests get their app from
 * ShowcaseApp, which registers and loads the scene, and then advance the frames themselves with
 * Step. That keeps the number of frames before the screenshot fixed.
 */
#include "app/showcase.h"

#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/image.h"

namespace {

// A headless app showing the showcase (null when the app could not start).
std::unique_ptr<lumivo::App> ShowcaseApp(int width, int height) {
  lumivo::AppOptions opts = lumivo::AppOptions::Headless(width, height);
  auto app = lumivo::App::Create(opts);
  EXPECT_TRUE(app.ok()) << app.error();
  if (!app) return nullptr;
  (*app)->engine().RegisterScene("Showcase", lumivo::BuildShowcase);
  (*app)->engine().LoadScene("Showcase");
  return std::move(app.value());
}

platform::Image RenderShowcase(int frames) {
  auto app = ShowcaseApp(270, 480);
  if (!app) return {};
  for (int i = 0; i < frames; ++i) app->Step();
  return app->Screenshot();
}

}  // namespace

// The reference was looked at by eye; regenerate it with LUMIVO_UPDATE_REFERENCE=1 after an
// intended change of the look.
TEST(Showcase, HeadlessScreenshotMatchesReference) {
  const std::string ref = std::string(LUMIVO_SOURCE_DIR) + "/tests/fixtures/showcase_270x480.png";
  const platform::Image shot = RenderShowcase(30);
  ASSERT_EQ(shot.width, 270);
  ASSERT_EQ(shot.height, 480);
  // With the variable set, the new picture is written first and then loaded as the reference, so
  // such a run checks saving and loading rather than the look.
  if (std::getenv("LUMIVO_UPDATE_REFERENCE")) {
    ASSERT_TRUE(platform::SavePng(shot, ref).ok());
  }
  auto expected = platform::LoadPng(ref);
  ASSERT_TRUE(expected.ok()) << expected.error();
  EXPECT_LT(platform::ImageDifference(shot, *expected), 0.01);
  // A blank or black frame would be far off; make sure the comparison can fail.
  platform::Image blank = shot;
  // Alpha is zeroed along with the colours.
  std::fill(blank.rgba.begin(), blank.rgba.end(), uint8_t(0));
  // The floor is five times the tolerance above, so a blank frame cannot slip under 0.01.
  EXPECT_GT(platform::ImageDifference(blank, *expected), 0.05);
}

#include "platform/ui.h"

TEST(Showcase, WidgetsReactToThePointer) {
  auto app = ShowcaseApp(540, 960);
  ASSERT_TRUE(app);
  auto& e = app->engine();
  app->Step();
  auto* button = e.FindObjectOfType<platform::ui::Button>();
  auto* slider = e.FindObjectOfType<platform::ui::Slider>();
  ASSERT_TRUE(button && slider);
  // Each event gets a frame of its own, so the press and the release are handled in separate
  // steps.
  auto press = [&](glm::vec2 at, platform::InputEvent::Type type) {
    app->backend().InjectEvent({type, 0, at, 0});
    app->Step();
  };
  const glm::vec2 b = button->GetComponent<platform::ui::RectTransform>()->ScreenRect().center();
  press(b, platform::InputEvent::Type::PointerDown);
  press(b, platform::InputEvent::Type::PointerUp);
  auto* label = button->gameObject()->GetComponentInChildren<platform::ui::Text>();
  EXPECT_EQ(label->text, "Tapped 1");
  const auto r = slider->GetComponent<platform::ui::RectTransform>()->ScreenRect();
  // A rect with x 100 and width 200 is pressed at x 280, halfway up its height.
  press({r.x + r.width * 0.9f, r.y + r.height * 0.5f}, platform::InputEvent::Type::PointerDown);
  press({r.x + r.width * 0.9f, r.y + r.height * 0.5f}, platform::InputEvent::Type::PointerUp);
  // Values from 0.82 to 0.98 pass, so the track need not map exactly onto the rect's full width.
  EXPECT_NEAR(slider->value(), 0.9f, 0.08f);
}
