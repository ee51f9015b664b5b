/*
 * Presses and drags a 400-unit slider, and sets it from code, checking the value, the fill's
 * anchor and the recorded change events. The fixture stores each notified value, so a silent
 * change shows as a missing entry.
 */
#include "platform/ui/slider.h"

#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

struct SliderTest : UiFixture {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> values;
  SliderTest() {
    RectTransform* bar = Make("Slider", {0, 0}, {400, 40});  // x -200..200
    bar->gameObject()->AddComponent<Image>();
    RectTransform* area = Make("Fill Area", {0, 0}, {0, 0}, &bar->transform());
    area->Stretch();
    fill = Make("Fill", {0, 0}, {0, 0}, &area->transform());
    // Zero offsets keep the fill's edges on its anchors, so moving anchorMax.x alone sets how wide
    // it is.
    fill->SetOffsets({0, 0}, {0, 0});
    fill->gameObject()->AddComponent<Image>();
    slider = bar->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->onValueChanged.Add([this](float v) { values.push_back(v); });
  }
};

TEST_F(SliderTest, PressAndDragSetTheValueAndTheFill) {
  Down({-100, 0});
  // The bar starts at x -200, so the press is at (-100 + 200) / 400 = 0.25.
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
  Move({-50, 0});
  Move({100, 0});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
  Move({900, 0});  // past the end: clamped
  Up({900, 0});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
  const auto fr = fill->CanvasCorners();
  EXPECT_NEAR(fr[2].x - fr[0].x, 400.0f, 1e-3);
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST_F(SliderTest, WholeNumbersAndSilentSet) {
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  Down({-50, 0});  // 3.75 of 10
  Up({-50, 0});
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
  values.clear();
  slider->SetValueWithoutNotify(7.2f);
  EXPECT_FLOAT_EQ(slider->value(), 7.0f);
  EXPECT_NEAR(fill->anchorMax.x, 0.7f, 1e-5);
  // The silent set has already rounded 7.2 to 7, so this sets an equal value.
  slider->SetValue(7.0f);
  EXPECT_TRUE(values.empty()) << "no change, no event";
}

}  // namespace
}  // namespace uitest
