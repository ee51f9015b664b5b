/*
 * Charges the boost, spends it on a speed run and hands the dot its old speed back. A charge step,
 * a refill or a spent charge changes PointsToReloadStatic, and CheckBoostState or QueueFill then
 * brings the button and the fill picture into line with it. A run goes from OnButton to
 * ActivateSpeedRun, is counted down by CheckCounter, ends in DeniedSpeedRun and is closed by
 * AfterSlowDown when the player raises postSpeed. The static calls work through instance and do
 * nothing while there is none.
 */
#include "levelplay/boost_control.h"

#include <algorithm>
#include <cmath>

#include "ads/reward_ads.h"
#include "camera/cam_behaviour.h"
#include "core/trace.h"
#include "levelplay/boost_effect_controller.h"
#include "levelplay/player_movement.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

platform::Ref<BoostControl> BoostControl::instance;
bool BoostControl::isSpeedRunActive = false;

namespace {
void SetUsable(platform::ui::Button* b, bool on) {
  if (b) b->interactable = on;
}
}  // namespace

void BoostControl::Awake() {
  instance = this;
  isSpeedRunActive = false;
  // The run reads this working copy, so SetBoostSpeedMultiplier can change it while the authored
  // value stays as it was.
  _BoostSpeedMultiplier = BoostSpeedMultiplier;
  _PointsInSequence = static_cast<int>(std::ceil(static_cast<float>(PointsInSequence)));
  CheckBoostState();
  StartSequence(FillSequence());
  if (BoostIcon) BoostIcon->SetActive(false);
  if (AdsIcon) AdsIcon->SetActive(true);
  // Before the run starts the button offers the video that fills the charge.
  if (RewardAds::IsRewardReady()) SetUsable(BoostButton, true);
  if (RewardAds* ads = RewardAds::instance.get()) {
    platform::Ref<BoostControl> self(this);
    rewardListener_ = ads->commonCalback.Add([self] {
      // The listener acts only while adsIndex names the Boost kind, so a reward of another kind
      // leaves the charge alone.
      if (self && RewardAds::adsIndex == RewardKind::Boost) self->AdsCallback();
    });
  }
}

void BoostControl::OnDestroy() {
  if (RewardAds* ads = RewardAds::instance.get()) ads->commonCalback.Remove(rewardListener_);
  rewardListener_ = 0;
}

void BoostControl::OnEnable() {
  if (!Player) return;
  // Remembered separately so that OnDisable removes the listener from the player it was added to,
  // even if Player has been reassigned by then.
  listenedPlayer_ = Player;
  platform::Ref<BoostControl> self(this);
  postSpeedListener_ = Player->postSpeed.Add([self] {
    if (self) self->AfterSlowDown();
  });
}

void BoostControl::OnDisable() {
  if (PlayerMovement* p = listenedPlayer_.get()) p->postSpeed.Remove(postSpeedListener_);
  listenedPlayer_.reset();
  postSpeedListener_ = 0;
  isSpeedRunActive = false;
}

bool BoostControl::ButtonUsable() const { return BoostButton && BoostButton->interactable; }

float BoostControl::Fill() const { return FillImage ? FillImage->fillAmount : 0.0f; }

void BoostControl::CheckBoostState() {
  // This switches the button off as well as on: with PointsToReload at 5, a charge of 4 disables
  // it and 5 enables it.
  SetUsable(BoostButton, PointsToReloadStatic >= PointsToReload);
  QueueFill();
}

void BoostControl::QueueFill() {
  // The pushed value is never read; the length of the queue is what counts. A first entry starts
  // at once, and a later one is started by the animation that finishes before it.
  AnimationStack.push_back(0);
  if (AnimationStack.size() == 1) StartHead();
}

void BoostControl::StartHead() { StartSequence(FillSequence()); }

core::Sequence BoostControl::FillSequence() {
  float fill = 0;
  const float first = FillImage ? FillImage->fillAmount : 0.0f;
  // Start and target are read once per animation, so a charge gained meanwhile shows in the next
  // queued one. A PointsToReload of zero counts as full, which avoids the division.
  const float second = PointsToReload > 0 ? static_cast<float>(PointsToReloadStatic) /
                                                static_cast<float>(PointsToReload)
                                          : 1.0f;
  while (fill < 1) {
    // The blend grows by twice the frame time, so it takes about half a second. Going from 0.2 to
    // 0.4, a blend of 0.5 shows 0.3.
    fill = std::min(fill + 2 * static_cast<float>(time().deltaTime), 1.0f);
    if (FillImage) FillImage->fillAmount = first + (second - first) * fill;
    co_await core::Wait::Seconds(time().deltaTime);
  }
  if (!AnimationStack.empty()) AnimationStack.pop_front();
  if (!AnimationStack.empty()) StartHead();
}

void BoostControl::AddCharge() {
  BoostControl* b = instance.get();
  if (!b) return;
  b->PointsToReloadStatic = std::min(b->PointsToReloadStatic + 1, b->PointsToReload);
  b->CheckBoostState();
  if (core::Trace::Enabled())
    core::Trace::Emit(
        "boost",
        {{"stage", "charge"}, {"charge", b->PointsToReloadStatic}, {"full", b->PointsToReload}});
}

void BoostControl::ActivateButton() {
  if (BoostControl* b = instance.get()) SetUsable(b->BoostButton, true);
}

void BoostControl::DeniedBoostAds() {
  BoostControl* b = instance.get();
  if (!b) return;
  if (b->BoostIcon) b->BoostIcon->SetActive(true);
  if (b->AdsIcon) b->AdsIcon->SetActive(false);
  b->CheckBoostState();
}

void BoostControl::PrepareBoostAds() {
  BoostControl* b = instance.get();
  if (!b) return;
  // DeniedBoostAds must come first: its charge check would turn the button back on when the charge
  // is full.
  DeniedBoostAds();
  SetUsable(b->BoostButton, false);
}

void BoostControl::CheckCounter() {
  BoostControl* b = instance.get();
  if (!b) return;
  b->ReachedPoints += 1;
  if (core::Trace::Enabled())
    core::Trace::Emit("boost", {{"stage", "auto_tap"}, {"count", b->ReachedPoints}});
  // With _PointsInSequence at 3 the third call ends the run, and the count is back at zero for the
  // next one.
  if (b->ReachedPoints >= b->_PointsInSequence) {
    b->ReachedPoints = 0;
    b->DeniedSpeedRun();
  }
}

void BoostControl::OnButton() {
  if (AdsIcon && AdsIcon->activeSelf()) {
    ShowAds();
    return;
  }
  // A standing dot (waiting for the first press) cannot start a speed run.
  if (!Player || !Player->enabled() || isSpeedRunActive) return;
  ActivateSpeedRun();
}

void BoostControl::ActivateSpeedRun() {
  if (NotTested::CamBehaviour* roll = NotTested::CamBehaviour::instance.get()) roll->StopRotate();
  if (BoostEffectController* fx = BoostEffectController::instance.get()) fx->EnableEffect();
  // Emptied before QueueFill, so the queued animation runs down to zero.
  PointsToReloadStatic = 0;
  QueueFill();
  SetUsable(BoostButton, false);
  isSpeedRunActive = true;
  ReachedPoints = 0;
  if (!Player) return;
  // The speed the dot is heading for: a run pressed while the level's own speed still ramps up
  // would otherwise bring the dot back slower than the level asks.
  SpeedBuffer = Player->GetSpeedGoal();
  Player->SetControlBlock(true);
  // With a goal of 3 and a multiplier of 2 the dot is sent to 6, and DeniedSpeedRun later asks for
  // 3 again.
  Player->SetSpeed(SpeedBuffer * _BoostSpeedMultiplier, false);
  if (core::Trace::Enabled())
    core::Trace::Emit("boost",
                      {{"stage", "speed_run"}, {"speed", SpeedBuffer * _BoostSpeedMultiplier}});
}

void BoostControl::DeniedSpeedRun() {
  isSpeedRunActive = false;
  if (Player) {
    Player->SetControlBlock(false);
    Player->SetSpeed(SpeedBuffer, true);
  }
  if (BoostEffectController* fx = BoostEffectController::instance.get()) fx->isEnabled = false;
  if (core::Trace::Enabled())
    core::Trace::Emit("boost", {{"stage", "slowing"}, {"speed", SpeedBuffer}});
}

void BoostControl::AfterSlowDown() {
  ActivateButton();
  // Runs after ActivateButton, so the charge has the last word on whether the button is usable.
  CheckBoostState();
  if (core::Trace::Enabled() && Player)
    core::Trace::Emit("boost", {{"stage", "normal"}, {"speed", Player->GetSpeed()}});
}

void BoostControl::ShowAds() { RewardAds::ShowReward(RewardKind::Boost); }

void BoostControl::AdsCallback() {
  // The charge is filled before PrepareBoostAds, whose check queues the animation towards the new
  // value.
  PointsToReloadStatic = PointsToReload;
  PrepareBoostAds();
  if (core::Trace::Enabled()) core::Trace::Emit("boost", {{"stage", "refilled"}});
}

void BoostControl::SetPointsInSequence(float v) {
  // Fractions round up, so 2.1 makes a run of 3 points.
  _PointsInSequence = static_cast<int>(std::ceil(v));
}
