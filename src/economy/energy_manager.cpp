/*
 * Keeps a stock of energy that refills with real time, using two counters: each unit spent adds
 * RestoreTime to _MaxTime, each second adds one to _Time, and their difference is the time until
 * full. Awake claims the instance, loads the stored counters and starts the Timer coroutine. A
 * load repairs damaged values, then credits the seconds since the stored date. Code that changes
 * _Energy must keep it in step with the clock, because AddDifference derives the stock from the
 * clock alone.
 */
#include "economy/energy_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/log.h"
#include "core/trace.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/services.h"

platform::Ref<EnergyManager> EnergyManager::instance;

namespace {

constexpr const char* kTime = "EnergyManager._Time";
constexpr const char* kEnergy = "EnergyManager._Energy";
constexpr const char* kMaxTime = "EnergyManager._MaxTime";
constexpr const char* kDate = "EnergyManager.DateTime";

// Saving and loading both take the time from here; the system clock stands in when there is no
// Device service.
platform::UtcTime Now(const platform::Services& services) {
  if (platform::Device* d = services.Get<platform::Device>()) return d->UtcNow();
  return std::chrono::system_clock::now();
}

}  // namespace

void EnergyManager::Awake() {
  // A later copy leaves before primary_ is set, so its other callbacks do nothing. Otherwise its
  // OnDestroy would save its default counters over the real stock.
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  primary_ = true;
  instance = this;
  // Values the author left unusable would divide by zero or never fill.
  EnergyMaximum = std::max(1, EnergyMaximum);
  RestoreTime = std::max(1, RestoreTime);
  engine().DontDestroyOnLoad(gameObject());
  // Loading comes before TimerOn so the first tick counts from the stored clock.
  LoadEnergy();
  TimerOn();
  CallUIUpdate();
}

void EnergyManager::Start() {
  if (!primary_) return;
  sceneListener_ = engine().sceneLoaded.Add([this](platform::Scene&) { CallUIUpdate(); });
  CallUIUpdate();
}

void EnergyManager::OnDestroy() {
  if (!primary_) return;
  SaveEnergy();
  engine().sceneLoaded.Remove(sceneListener_);
}

void EnergyManager::OnApplicationPause(bool paused) {
  if (!primary_) return;
  if (paused)
    SaveEnergy();
  else
    LoadEnergy();
}

void EnergyManager::TraceEnergy(const char* action) const {
  if (!core::Trace::Enabled()) return;
  core::Trace::Emit("energy", {{"action", action},
                               {"energy", _Energy},
                               {"max", EnergyMaximum},
                               {"untilFull", _MaxTime - _Time},
                               {"endless", EndlessMode}});
}

void EnergyManager::CallUIUpdate() {
  if (!SetEnergyMethod.Empty()) SetEnergyMethod.Raise(_Energy, EnergyMaximum, EndlessMode);
  if (!SetTimerMethod.Empty()) SetTimerMethod.Raise(_MaxTime - _Time, EndlessMode);
}

void EnergyManager::TimerOn() {
  // Stopping the old sequence first keeps two from running, which would count each second twice.
  TimerOff();
  TimerProcess = StartSequence(Timer());
}

void EnergyManager::TimerOff() {
  if (TimerProcess) StopSequence(TimerProcess);
}

core::Sequence EnergyManager::Timer() {
  for (;;) {
    // While full both counters are 0, so the loop idles without ending and a later spend needs no
    // restart.
    if (_Time < _MaxTime) {
      _Time += 1;
      // _Time runs on across units until the stock is full, so each multiple of RestoreTime is one
      // unit earned: at 900, 1800 and so on.
      if (_Time % RestoreTime == 0) IncrementEnergy(1);
      if (_Energy == EnergyMaximum) _Time = _MaxTime = 0;
      CallUIUpdate();
    }
    co_await core::Wait::Realtime(1);
  }
}

void EnergyManager::DecrementEnergy(int Energy) {
  if (_Energy >= Energy && !EndlessMode) {
    _Energy = std::clamp(_Energy - Energy, 0, EnergyMaximum);
    // _Time stays, so the unit being restored keeps its progress. With 300 of 900 seconds done,
    // another spend makes it 300 of 1800, and the next unit still comes after 600 seconds.
    _MaxTime += Energy * RestoreTime;
    SendRemainTime.Raise(static_cast<float>(_MaxTime - _Time));
    TraceEnergy("spend");
    // Stored at once with its date: a game killed now still owes the unit.
    SaveEnergy();
  }
  CallUIUpdate();
}

void EnergyManager::IncrementEnergy(int Energy) {
  // Below the maximum _Time is left alone, because Timer has already counted the seconds of the
  // unit it hands over.
  if (_Energy < EnergyMaximum) _Energy = std::clamp(_Energy + Energy, 0, EnergyMaximum);
  if (_Energy == EnergyMaximum) {
    _MaxTime = _Time = 0;
    CallUIUpdate();
    SendRemainTime.Raise(0.0f);
  } else {
    CallUIUpdate();
  }
  TraceEnergy("restore");
  SaveEnergy();
}

void EnergyManager::IncrementEnergyButton(int Energy) {
  if (_Energy < EnergyMaximum) {
    // A grant also takes the waiting time of its units off the clock. With 3 of 5 units at 100 of
    // 1800 seconds, one unit gives 4 at 1000 of 1800, so 800 seconds remain.
    _Time += Energy * RestoreTime;
    _Energy = std::clamp(_Energy + Energy, 0, EnergyMaximum);
    SendRemainTime.Raise(static_cast<float>(_MaxTime - _Time));
  }
  if (_Energy == EnergyMaximum) {
    _MaxTime = _Time = 0;
    CallUIUpdate();
    SendRemainTime.Raise(0.0f);
  } else {
    CallUIUpdate();
  }
  TraceEnergy("grant");
  SaveEnergy();
}

float EnergyManager::GetAllRemainTime() const {
  if (EndlessMode) return std::numeric_limits<float>::infinity();
  return static_cast<float>(_MaxTime - _Time);
}

float EnergyManager::GetRemainTime() const {
  if (EndlessMode) return std::numeric_limits<float>::infinity();
  return static_cast<float>((_MaxTime - _Time) % RestoreTime);
}

void EnergyManager::SetEndlessState(bool endless) {
  EndlessMode = endless;
  CallUIUpdate();
}

void EnergyManager::SaveEnergy() {
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  if (!prefs) return;
  prefs->SetInt(kTime, _Time);
  prefs->SetInt(kEnergy, _Energy);
  prefs->SetInt(kMaxTime, _MaxTime);
  prefs->SetString(kDate, platform::Device::FormatUtc(Now(services())));
}

// Stored counters that cannot describe a stock (hand-edited or damaged) start from what the
// stored stock says, with a clock that matches it.
void EnergyManager::SanitiseStored() {
  if (_Energy < 0 || _Energy > EnergyMaximum) {
    core::Log::Warning("EnergyManager: stored " + std::string(kEnergy) + " = " +
                       std::to_string(_Energy) + " is outside 0.." + std::to_string(EnergyMaximum) +
                       "; clamped");
    _Energy = std::clamp(_Energy, 0, EnergyMaximum);
  }
  const long long remaining = static_cast<long long>(_MaxTime) - _Time;
  const long long most = static_cast<long long>(EnergyMaximum) * RestoreTime;
  // More seconds left than an empty stock needs cannot be right: 5 units of 900 allow at most
  // 4500.
  if (_Time < 0 || _MaxTime < 0 || remaining > most) {
    core::Log::Warning("EnergyManager: stored clock " + std::to_string(_Time) + "/" +
                       std::to_string(_MaxTime) + " cannot be; it restarts from the stored stock");
    _Time = 0;
    _MaxTime = (EnergyMaximum - _Energy) * RestoreTime;
  }
}

void EnergyManager::LoadEnergy() {
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  _Time = prefs ? prefs->GetInt(kTime, 0) : 0;
  _Energy = prefs ? prefs->GetInt(kEnergy, EnergyMaximum) : EnergyMaximum;
  _MaxTime = prefs ? prefs->GetInt(kMaxTime, 0) : 0;
  // Repaired before the elapsed time is added, because AddDifference computes with these counters.
  SanitiseStored();
  const std::string stored = prefs ? prefs->GetString(kDate, "") : "";
  auto at = platform::Device::ParseUtc(stored);
  if (!at) {
    // A first start has no date yet: nothing to report.
    if (!stored.empty())
      core::Log::Info("EnergyManager: the stored date \"" + stored + "\" cannot be read (" +
                      at.error() + "); the stored stock is kept");
  } else {
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<long long, std::ratio<1, 10'000'000>>>(
            Now(services()) - at.value())
            .count();
    // A clock moved back counts as time passed too.
    const long long elapsed = std::llabs(ticks / 10'000'000);
    AddDifference(elapsed);
    if (core::Trace::Enabled())
      core::Trace::Emit("energy", {{"action", "load"},
                                   {"elapsed", elapsed},
                                   {"energy", _Energy},
                                   {"max", EnergyMaximum},
                                   {"untilFull", _MaxTime - _Time},
                                   {"endless", EndlessMode}});
  }
  // Stamps the counters with the present time, so the next load does not credit the same seconds
  // again.
  SaveEnergy();
}

void EnergyManager::AddDifference(long long Seconds) {
  const long long time = static_cast<long long>(_Time) + std::max(0LL, Seconds);
  const long long remaining = static_cast<long long>(_MaxTime) - time;
  if (remaining <= 0) {
    _Energy = EnergyMaximum;
    _MaxTime = _Time = 0;
    CallUIUpdate();
  } else {
    _Time = static_cast<int>(time);  // remaining > 0 keeps it below _MaxTime
    // Rounds up, since a unit partly restored is still missing: from 100 of 1800, another 1000
    // seconds leave 700, so one of 5 is missing and the stock is 4.
    _Energy = EnergyMaximum - static_cast<int>((remaining + RestoreTime - 1) / RestoreTime);
  }
  _Energy = std::clamp(_Energy, 0, EnergyMaximum);
  CallUIUpdate();
}
