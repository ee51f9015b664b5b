#pragma once
// One scoring zone of a checkpoint: a circle trigger that tells the dot which zone it is in,
// arms the loss on entry and fires it when the dot leaves the checkpoint untapped.
#include <vector>

#include "platform/engine.h"

class ZoneControl;

class Zones : public platform::Component {
 public:
  enum class ZonesType : int { Red = 0, Orange = 1, Green = 2, None = 3 };

  ZoneControl* Control = nullptr;
  ZonesType Type = ZonesType::Red;
  std::vector<ZonesType> ExitOrder{ZonesType::Green, ZonesType::Orange, ZonesType::Red,
                                   ZonesType::None};
  std::vector<ZonesType> ExitOrderTutor{ZonesType::Green, ZonesType::None};
  bool WithCoin = false;
  bool isReached = false;

  bool GetWithCoin() const { return WithCoin; }
  void SetWithCoin(bool v) { WithCoin = v; }

  void Start() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;

  // The type after leaving a zone of `type` in `order` (a missing type maps to the first entry).
  static ZonesType NextAfter(const std::vector<ZonesType>& order, ZonesType type);
};

const char* ZoneName(Zones::ZonesType type);
