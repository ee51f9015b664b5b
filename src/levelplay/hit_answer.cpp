/*
 * Turns a scored tap into a word, a streak count and a vibration. Answer updates the streak first,
 * then fills the texts, places the holder near the dot and starts Show, which animates the holder
 * and switches it off at the end. The streak and the vibration do not depend on the holder, so
 * they work without one.
 */
#include "levelplay/hit_answer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/trace.h"
#include "levelplay/accessibility_settings.h"
#include "locale/localizator.h"
#include "platform/haptics.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

platform::Ref<HitAnswer> HitAnswer::instance;

void HitAnswer::Awake() {
  instance = this;
  if (Holder) Holder->gameObject()->SetActive(false);
}

void HitAnswer::OnDestroy() {
  // Only the current holder of the slot empties it, so an instance that has since taken over stays
  // registered.
  if (instance.get() == this) instance.reset();
}

const char* HitAnswer::PraiseKey(float share) {
  if (share <= 0.4f) return "Praise.Perfect";
  if (share <= 0.75f) return "Praise.Great";
  return "Praise.Good";
}

void HitAnswer::Answer(Zones::ZonesType zone, float off, glm::vec3 at) {
  // None leaves the streak as it is, while Orange and Red below end it.
  if (zone == Zones::ZonesType::None) return;
  if (zone != Zones::ZonesType::Green) {
    Streak = 0;
    if (core::Trace::Enabled())
      core::Trace::Emit(
          "hit_answer",
          {{"zone", zone == Zones::ZonesType::Orange ? "Orange" : "Red"}, {"streak", 0}});
    return;
  }
  Streak += 1;
  const char* key = PraiseKey(GreenRadius > 0 ? off / GreenRadius : 0.0f);
  const bool combo = Streak >= ComboFrom;
  if (Word) Word->text = Localizator::GetTextValue(key);
  if (Combo) {
    Combo->gameObject()->SetActive(combo);
    Combo->text = "\u00d7" + std::to_string(Streak);
  }
  bool buzzed = false;
  if (AccessibilitySettings::VibrationOn(services())) buzzed = platform::Haptics::Pulse(0.35f, 18);
  if (core::Trace::Enabled())
    core::Trace::Emit("hit_answer", {{"zone", "Green"},
                                     {"word", key},
                                     {"streak", Streak},
                                     {"combo", combo},
                                     {"vibration", buzzed}});
  if (!Holder) return;
  // Over the dot, clear of the score above and the boost button below.
  const platform::ui::Canvas* canvas = Holder->rootCanvas();
  const glm::vec2 screen = canvas ? canvas->screenSize() : glm::vec2(1080.0f, 1920.0f);
  glm::vec2 share{0.5f, 0.6f};
  if (Camera && screen.x > 0 && screen.y > 0) {
    const glm::vec2 px = Camera->WorldToScreenPoint(at, screen);
    // Screen points count y downwards and anchors count it upwards, hence the flip.
    share = {px.x / screen.x, 1.0f - px.y / screen.y};
  }
  // The whole holder stays on screen however wide a language's word is, and low and high
  // enough to keep off the boost button and the score and coin pills.
  const glm::vec2 units = canvas ? canvas->size() : glm::vec2(1080.0f, 1920.0f);
  // A holder 400 wide on 1080 units gives (200 + 24) / 1080, about 0.21, so x stays within 0.21
  // and 0.79. The cap of 0.5 keeps the lower clamp bound from passing the upper one.
  const float side =
      units.x > 0 ? std::min(0.5f, (Holder->sizeDelta.x * 0.5f + 24.0f) / units.x) : 0.5f;
  share.x = std::clamp(share.x, side, 1.0f - side);
  share.y = std::clamp(share.y, 0.2f, 0.62f);
  Holder->anchorMin = Holder->anchorMax = share;
  Holder->gameObject()->SetActive(true);
  // A Show still running from the previous hit would switch the holder off in the middle of the
  // new word.
  StopSequence(show_);
  show_ = StartSequence(Show(0.9f));
}

// Real time: the word pops, rises a little and fades, also through the slow motion of a loss.
core::Sequence HitAnswer::Show(float seconds) {
  const bool still = AccessibilitySettings::ReducedMotion(services());
  float t = 0;
  while (Holder && t < seconds) {
    // The scale climbs from 0.6 to 1.15 in 0.12 s, settles to 1 by 0.22 s and then holds. Reduced
    // motion keeps it at 1 and drops the rise, but not the fade.
    const float pop = still       ? 1.0f
                      : t < 0.12f ? 0.6f + 0.55f * (t / 0.12f)
                      : t < 0.22f ? 1.15f - 0.15f * ((t - 0.12f) / 0.1f)
                                  : 1.0f;
    Holder->transform().SetLocalScale(glm::vec3(pop, pop, 1));
    Holder->anchoredPosition = {0, 150.0f + (still ? 0.0f : 50.0f * t / seconds)};
    // Fully opaque until the last 0.3 s: of 0.9 s, the fade starts at 0.6 and is half done at
    // 0.75.
    const float alpha = std::clamp((seconds - t) / 0.3f, 0.0f, 1.0f);
    if (Word) Word->color.a = alpha;
    if (Combo) Combo->color.a = alpha;
    co_await core::Wait::Frame();
    t += static_cast<float>(time().unscaledDeltaTime);
  }
  if (Holder) Holder->gameObject()->SetActive(false);
}
