#pragma once
// The stock of retries: a lost run spends one unit, units come back one per RestoreTime seconds
// of real time, also while the game is closed (from the stored UTC date). Persistent: a later
// copy removes itself.
#include <string>

#include "core/callback_list.h"
#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/ref.h"

class EnergyManager : public platform::Component {
 public:
  static platform::Ref<EnergyManager> instance;

  // Authored.
  int EnergyMaximum = 5;
  int deltaEnergy = 5;    // units granted by the video
  int RestoreTime = 900;  // seconds per unit, above 0
  bool EndlessMode = false;

  // The clock: _MaxTime - _Time seconds until full; both 0 while full.
  int _Energy = 5;
  int _Time = 0;
  int _MaxTime = 0;

  // The displays listen here; the scene author connects them.
  core::CallbackList<float> SendRemainTime;
  core::CallbackList<int, bool> SetTimerMethod;        // (seconds until full, endless)
  core::CallbackList<int, int, bool> SetEnergyMethod;  // (current, maximum, endless)
  core::SequenceId TimerProcess = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void DecrementEnergy(int Energy);
  void IncrementEnergy(int Energy);
  // Adds units and moves the clock on by as many periods.
  void IncrementEnergyButton(int Energy);
  int GetEnergy() const { return _Energy; }
  float GetAllRemainTime() const;
  float GetRemainTime() const;
  bool GetEndlessState() const { return EndlessMode; }
  void SetEndlessState(bool endless);
  void TimerOn();
  void TimerOff();
  // The video's reward: deltaEnergy units.
  void RestoreByAds() { IncrementEnergyButton(deltaEnergy); }

  void LoadEnergy();
  void SaveEnergy();
  void AddDifference(long long Seconds);
  void CallUIUpdate();

 private:
  core::Sequence Timer();
  void SanitiseStored();
  void TraceEnergy(const char* action) const;
  core::ListenerId sceneListener_ = 0;
  bool primary_ = false;
};
