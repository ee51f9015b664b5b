#pragma once
// A rating word in the zone's colour, for authored effects; its animation ends with SelfDestroy.
#include "levelplay/zones.h"
#include "platform/engine.h"

namespace platform::ui {
class Text;
}

class ReactComponent : public platform::Component {
 public:
  platform::Ref<platform::ui::Text> ActionReact;

  void SetReact(Zones::ZonesType type);
  void SelfDestroy();
};
