#pragma once
// The energy display of a scene: the stock and the time until it is full.
#include <string>

#include "core/callback_list.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace platform::ui {
class Text;
}

class EnergyUI : public platform::Component {
 public:
  // The latest display created; a use first checks that it still exists.
  static platform::Ref<EnergyUI> instance;

  platform::ui::Text* EnergyText = nullptr;
  platform::ui::Text* TimeText = nullptr;
  platform::GameObject* TimeIcon = nullptr;
  // Raised on creation; the scene author has the energy show itself here.
  core::CallbackList<> Created;

  void Awake() override;

  static void SetEnergy(int Current, int Max, bool Endless);
  static void SetTextToTimer(int Seconds, bool Endless);
  // "{0:D2}:{1:D2}" of the minutes (0..59) and seconds: hours are not shown.
  static std::string FormatTime(int Seconds);

 private:
  void ShowTime(bool on);
};
