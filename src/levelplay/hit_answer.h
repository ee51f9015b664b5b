#pragma once
// How the screen answers a scored tap beyond the zone's ring: a green hit gets a praise word by
// how close to the middle it landed, a count of greens in a row from the third, and a light
// vibration where the player allows it.
#include "core/sequence.h"
#include "levelplay/zones.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace platform {
class Camera;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace platform

class HitAnswer : public platform::Component {
 public:
  static platform::Ref<HitAnswer> instance;

  platform::ui::RectTransform* Holder = nullptr;  // the word and the count, placed over the dot
  platform::ui::Text* Word = nullptr;
  platform::ui::Text* Combo = nullptr;
  platform::Camera* Camera = nullptr;
  float GreenRadius = 0.15f;  // world units
  int ComboFrom = 3;          // greens in a row before the count shows
  int Streak = 0;

  void Awake() override;
  void OnDestroy() override;

  // A scored tap in `zone`, `off` world units from the checkpoint's middle, the dot at `at`.
  void Answer(Zones::ZonesType zone, float off, glm::vec3 at);
  // The praise key for a green hit `share` of the green radius from the middle.
  static const char* PraiseKey(float share);

 private:
  core::Sequence Show(float seconds);
  core::SequenceId show_ = 0;
};
