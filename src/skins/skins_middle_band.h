#pragma once
// The skin list's middle band, as the menu's tiles have one: the skin nearest the middle of the
// view grows and brightens, the others ease back; and while the player scrolls the list, the
// skin that comes into the band is the one previewed (a tap still picks any skin at once).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace platform::ui {
class ScrollRect;
}
class SkinComponent;

class SkinsMiddleBand : public platform::Component {
 public:
  platform::ui::ScrollRect* Scroll = nullptr;
  std::function<std::vector<SkinComponent*>()> Items;
  float Band = 0.3f;   // the band's half height, as a share of the view's height
  float Grow = 0.16f;  // how much larger the middle skin is

  void OnEnable() override;
  void LateUpdate() override;
  // 1 in the middle of the band, falling to 0 at its edges: `distance` from the middle over
  // the band's half height.
  static float Closeness(float distance, float halfBand);
  const std::string& InBand() const { return inBand_; }

 private:
  bool scrolledByPlayer_ = false;
  std::string inBand_;
};
