/*
 * Drives the prompts of the guided level from three entry points, called by trigger zones as the
 * dot passes. OnTapScreen and OnTapText set PointInProcess and share ShowPrompt, which aims the
 * spotlight and fades the text in; OnTapText also pulses a coin. OffTapScreen reads that flag:
 * unset, it plays the hint; set, it clears the prompt, but only with the dot in the green zone.
 * Start subscribes to outside events that OnDestroy must drop, because their callbacks capture
 * this object.
 */
#include "tutorial/tutorial.h"

#include <algorithm>

#include "ads/reward_ads.h"
#include "core/log.h"
#include "core/trace.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_input_manager.h"
#include "levelplay/player_movement.h"
#include "locale/localizator.h"
#include "platform/animator.h"
#include "platform/physics2d.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial/tutor_coin.h"
#include "tutorial/tutor_spotlight.h"
#include "tutorial/tutorial_zone.h"

namespace {
// The buttons may outlive the tutorial (they belong to the result window).
void Bind(Tutorial& tutorial, platform::ui::Button* button, core::StringEvent Tutorial::*event,
          const char* name) {
  if (!button) return;
  // The handler keeps a Ref rather than the reference, so a click after the tutorial is destroyed
  // finds it empty and sends nothing.
  platform::Ref<Tutorial> self(&tutorial);
  button->onClick.Add([self, event, name] {
    if (self) (self.get()->*event).Raise(name);
  });
}
}  // namespace

void Tutorial::Start() {
  if (RewardAds* ads = RewardAds::instance.get()) {
    respawnListener_ = ads->pointRespawn.Add([this] { ReactivatePoints(); });
    // RewardAds may be absent here, so the flag tells OnDestroy whether there is a listener to
    // remove.
    respawnAdded_ = true;
  }
  startListener_ =
      PlayerInputManager::onPointerDownStartPlayerEvent().Add([this] { CountStart(); });
  startAdded_ = true;
  ReactivateTutorial();
  Bind(*this, Home, &Tutorial::onTutorHome, "tutorial_level_home");
  Bind(*this, Restart, &Tutorial::onTutorRestart, "tutorial_level_replay");
  Bind(*this, Share, &Tutorial::onTutorShare, "tutorial_level_share");
  Bind(*this, Save, &Tutorial::onTutorSave, "tutorial_level_save");
}

void Tutorial::OnDestroy() {
  if (respawnAdded_)
    if (RewardAds* ads = RewardAds::instance.get()) ads->pointRespawn.Remove(respawnListener_);
  if (startAdded_) PlayerInputManager::onPointerDownStartPlayerEvent().Remove(startListener_);
  respawnAdded_ = startAdded_ = false;
}

void Tutorial::ReactivateTutorial() {
  if (!gameObject()->activeInHierarchy() || !enabled()) return;
  if (!GameSheduler::IsFirstMainLevel()) {
    // The guidance belongs to the first main level only.
    engine().Destroy(gameObject());
    return;
  }
  if (PlayerMovement* dot = PlayerMovement::instance.get())
    dot->SetSpeed(dot->GetSpeedGoal() * 0.5f, false);
  for (TutorialZone* z : TutorZones)
    if (z) z->SetEnabled(true);
}

void Tutorial::CountStart() {
  // Starts after the second are still counted but send nothing.
  count += 1;
  if (count == 1) onTutorTapDown.Raise("tutorial_level_start_game_1");
  if (count == 2) onTutorTapDown.Raise("tutorial_level_start_game_2");
}

void Tutorial::ShowPrompt(platform::ui::Text* text, core::SequenceId& fade) {
  // Every prompt is spotlit: the dot and the checkpoint it asks about, the text beside them.
  if (FrameWindow) {
    FrameWindow->SetActive(true);
    if (auto* spot = FrameWindow->GetComponent<TutorSpotlight>())
      // The text fills its box, which is what the spotlight places.
      spot->Aim(text && text->transform().parent()
                    ? text->transform()
                          .parent()
                          ->gameObject()
                          ->GetComponent<platform::ui::RectTransform>()
                    : nullptr,
                ++prompts_);
  }
  if (!text) return;
  text->gameObject()->SetActive(true);
  text->text = Localizator::GetTextValue("Tap");
  text->color.a = 0;
  // A fade still running on this text would write the same alpha as the new one, so it ends first.
  StopSequence(fade);
  fade = StartSequence(FadeIn(text));
}

void Tutorial::OnTapScreen() {
  PointInProcess = true;
  ShowPrompt(TutorText, fade1_);
  if (core::Trace::Enabled()) core::Trace::Emit("tutorial", {{"prompt", "frame"}});
}

void Tutorial::OnTapText() {
  PointInProcess = true;
  ShowPrompt(TutorText2, fade2_);
  if (auto* coin = engine().FindObjectOfType<TutorCoin>(true)) {
    // This must come before localScale is read below: it puts a pulsing coin back to its resting
    // scale, where a scale caught mid-pulse would become the new base.
    StopPulse();
    // The coin sits in the green zone of the checkpoint ahead: that is where to tap.
    coin->transform().SetPosition(PlayerMovement::GetDestinationPoint());
    coin->gameObject()->SetActive(true);
    pulsing_ = coin->gameObject();
    coinScale_ = coin->transform().localScale();
    CoinPulse = StartSequence(Pulse(pulsing_));
  }
  if (core::Trace::Enabled()) core::Trace::Emit("tutorial", {{"prompt", "tap"}});
}

void Tutorial::OffTapScreen() {
  if (!PointInProcess) {
    PlayDontTap();
    return;
  }
  PlayerMovement* dot = PlayerMovement::instance.get();
  // Outside the green zone nothing changes: the prompt stays up and PointInProcess stays set, so a
  // later call can still finish it.
  if (!dot || dot->GetCurrentZone() != Zones::ZonesType::Green) return;
  for (platform::ui::Text* t : {TutorText, TutorText2})
    if (t) t->gameObject()->SetActive(false);
  // The spotlight goes with its prompt.
  if (FrameWindow) FrameWindow->SetActive(false);
  PointInProcess = false;
  StopPulse();
  if (core::Trace::Enabled()) core::Trace::Emit("tutorial", {{"prompt", "done"}});
}

void Tutorial::PlayDontTap() {
  if (AnimatorText && AnimatorText->HasState("TutorTapAppear"))
    AnimatorText->Play("TutorTapAppear");
  if (core::Trace::Enabled()) core::Trace::Emit("tutorial", {{"prompt", "dont_tap"}});
}

void Tutorial::ReactivatePoints() {
  core::Log::Info("ReactivatePoints");
  // A TutorialZone switches off its own collider once the dot enters, and this re-arms it. Other
  // disabled colliders found here come on too.
  for (auto* c : engine().FindObjectsOfType<platform::Collider2D>()) c->SetEnabled(true);
}

void Tutorial::StopPulse() {
  if (!CoinPulse) return;
  StopSequence(CoinPulse);
  if (platform::GameObject* coin = pulsing_.get()) {
    coin->transform().SetLocalScale(coinScale_);
    coin->SetActive(false);
  }
  pulsing_.reset();
}

// Scaled time drives the fade, so it holds while game time is stopped. At AnimationSpeed 1 it
// takes one second; the Ref ends it early if the text is destroyed.
core::Sequence Tutorial::FadeIn(platform::Ref<platform::ui::Text> text) {
  float t = 0;
  while (text) {
    t = std::min(1.0f, t + AnimationSpeed * static_cast<float>(time().deltaTime));
    text->color.a = t;
    if (t >= 1.0f) co_return;
    co_await core::Wait::Frame();
  }
}

core::Sequence Tutorial::Pulse(platform::Ref<platform::GameObject> coin) {
  // The scale is taken once and multiplied afresh on each step, so the pulse doesn't compound. t
  // gains 2 per real second, one sweep of ScaleCurve each half second, then returns to 0.
  const glm::vec3 base = coin ? coin->transform().localScale() : glm::vec3(1.0f);
  float t = 0;
  while (coin) {
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    t = std::min(1.0f, t + 2.0f * dt);
    coin->transform().SetLocalScale(base * ScaleCurve.Evaluate(t));
    if (t >= 1.0f) t = 0;
    co_await core::Wait::Realtime(dt);
  }
}
