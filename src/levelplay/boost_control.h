#pragma once
// The boost: every accepted tap charges it; a full charge lets the player start a speed run in
// which the dot runs at double speed and the next checkpoints tap themselves green. A rewarded
// video (RewardKind::Boost) fills the charge at once.
#include <deque>

#include "core/callback_list.h"
#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/ref.h"

class PlayerMovement;
namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

class BoostControl : public platform::Component {
 public:
  static platform::Ref<BoostControl> instance;
  static bool isSpeedRunActive;

  int PointsToReloadStatic = 0;
  platform::GameObject* BoostIcon = nullptr;
  platform::GameObject* AdsIcon = nullptr;
  platform::ui::Image* FillImage = nullptr;
  platform::ui::Button* BoostButton = nullptr;
  PlayerMovement* Player = nullptr;
  int PointsInSequence = 3;
  int PointsToReload = 5;
  float BoostSpeedMultiplier = 2;
  int _PointsInSequence = 3;
  float _BoostSpeedMultiplier = 2;
  int ReachedPoints = 0;
  float SpeedBuffer = 0;
  // Fill animations waiting to run; the head is the one running.
  std::deque<int> AnimationStack;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void AddCharge();
  static void ActivateButton();
  static void DeniedBoostAds();
  static void CheckCounter();
  static void PrepareBoostAds();
  // The boost button's actions.
  void ActivateSpeedRun();
  void ShowAds();
  // The button's press: the video while its icon shows, else the speed run.
  void OnButton();
  void DeniedSpeedRun();
  void AdsCallback();
  void SetBoostSpeedMultiplier(float v) { _BoostSpeedMultiplier = v; }
  void SetPointsInSequence(float v);

  bool ButtonUsable() const;
  // The fill the charge indicator shows.
  float Fill() const;

 private:
  void CheckBoostState();
  void QueueFill();
  void StartHead();
  void AfterSlowDown();
  core::Sequence FillSequence();

  core::ListenerId postSpeedListener_ = 0, rewardListener_ = 0;
  platform::Ref<PlayerMovement> listenedPlayer_;
};
