/*
 * Writes the values it is given into the HUD's widgets and runs the two flashes of the map line.
 * Values and labels are stored before a widget is touched, so the getters answer even where a
 * widget pointer is null. CallActionReact restarts ColorFlash and WidthPulse, which share
 * tutorialSpeedMultiplayer but write separate properties of MapLine.
 */
#include "ui/ui_elements.h"

#include <algorithm>
#include <cmath>

#include "levelplay/accessibility_settings.h"
#include "levelplay/game_sheduler.h"
#include "platform/animator.h"
#include "platform/render/line_renderer.h"
#include "platform/services.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

// Rounds up, so a score of 12.1 shows as 13.
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::ceil(v))); }

platform::Color Mix(platform::Color a, platform::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void UIElements::SetProgress(float percent) {
  progress_ = percent;
  if (Progress) Progress->SetValueWithoutNotify(percent);
}

void UIElements::SetScore(float current, float max) {
  scoreLabel_ = Whole(current) + "/" + Whole(max);
  if (Score) Score->text = scoreLabel_;
}

void UIElements::SetTimer(int time) {
  timerLabel_ = time == 0 ? "Go!" : std::to_string(time);
  if (Timer) Timer->text = timerLabel_;
  if (TimerAnimator) TimerAnimator->Play("Scale");
}

void UIElements::OffTimer() {
  if (Timer) Timer->SetEnabled(false);
}

void UIElements::TapOn() {
  tapShown_ = true;
  if (Tutor) Tutor->SetActive(true);
  if (TapTextAnimator) TapTextAnimator->Play("AppearTap");
  if (TapText) TapText->SetEnabled(true);
}

void UIElements::TapOff() {
  tapShown_ = false;
  if (Tutor) Tutor->SetActive(false);
  // TapText stays enabled, so the disappearing animation still has text to act on.
  if (TapTextAnimator) TapTextAnimator->Play("DisappearTap");
}

platform::Color UIElements::FlashColor(Zones::ZonesType type) {
  switch (type) {
    case Zones::ZonesType::Green:
      return {0, 1, 0, 1};
    case Zones::ZonesType::Orange:
      return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    case Zones::ZonesType::Red:
      return {1, 0, 0, 1};
    default:
      return platform::Color::White();
  }
}

void UIElements::CallActionReact(Zones::ZonesType type) {
  // Two hits close together would otherwise leave two sequences writing the same line. Both are
  // stopped even when reduced motion means that only the colour starts again.
  StopSequence(ColorSequence);
  StopSequence(WidthSequence);
  ColorSequence = StartSequence(ColorFlash(type));
  // The width pulse is motion; the colour flash alone tells the hit for less motion.
  if (!AccessibilitySettings::ReducedMotion(services()))
    WidthSequence = StartSequence(WidthPulse());
}

// Both flashes step once a frame by the frame's real duration, so they keep going under an
// open window.
core::Sequence UIElements::ColorFlash(Zones::ZonesType type) {
  const platform::Color from = platform::Color::White();
  if (GameSheduler::CurrentLevel != 0) tutorialSpeedMultiplayer = 1;
  const platform::Color to = FlashColor(type);
  float t = 0;
  while (true) {
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    // At 1.5 per second the flash lasts about 0.67 s, or 1.33 s with the multiplier at 0.5. The
    // clamp makes the last step land exactly on 1.
    t = std::clamp(t + 1.5f * tutorialSpeedMultiplayer * dt, 0.0f, 1.0f);
    if (MapLine)
      MapLine->startColor = MapLine->endColor = Mix(from, to, ColorChanageCurve.Evaluate(t));
    co_await core::Wait::Frame();
    // Tested after the wait, so the final colour gets its frame. The line then keeps whatever
    // ColorChanageCurve gives at 1.
    if (t >= 1) co_return;
  }
}

core::Sequence UIElements::WidthPulse() {
  co_await core::Wait::Realtime(0.1);
  const float narrow = 0.01f, wide = 0.025f;
  if (GameSheduler::CurrentLevel != 0) tutorialSpeedMultiplayer = 1;
  // The grow phase ignores the tutorial's slow-down; the shrink follows it.
  for (int phase = 0; phase < 2; ++phase) {
    // At 5 per second a phase takes 0.2 s; with the multiplier at 0.5 the shrink takes 0.4 s. The
    // grow phase ends exactly on wide, where the shrink begins.
    const float speed = phase == 0 ? 5.0f : 5.0f * tutorialSpeedMultiplayer;
    const float a = phase == 0 ? narrow : wide, b = phase == 0 ? wide : narrow;
    float t = 0;
    while (true) {
      const float dt = static_cast<float>(time().unscaledDeltaTime);
      t = std::clamp(t + speed * dt, 0.0f, 1.0f);
      if (MapLine) MapLine->widthMultiplier = a + (b - a) * t;
      co_await core::Wait::Frame();
      if (t >= 1) break;
    }
  }
}
