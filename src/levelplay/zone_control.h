#pragma once
// A checkpoint: its zone circles, its coin and whether it has been tapped.
#include <vector>

#include "core/callback_list.h"
#include "platform/engine.h"
#include "platform/physics2d.h"

class Zones;

class ZoneControl : public platform::Component {
 public:
  platform::GameObject* Coin = nullptr;
  platform::Transform* Zone = nullptr;
  platform::CircleCollider2D* GreenZone = nullptr;
  std::vector<platform::Collider2D*> Colliders;
  bool isActivted = false;

  void Awake() override;
  void SetCoin();
  void DisableCoin();
  void SetSize(float Scale);
  void SetActivated() {
    if (!isActivted) Activated.Raise();
    isActivted = true;
  }
  bool GetActivated() const { return isActivted; }
  void EnableColliders();
  void DisableColliders();
  // The anchor index this checkpoint sits on (set by the level line).
  int AnchorIndex = -1;
  // Raised the first time the checkpoint is tapped (its look changes).
  core::Event Activated;
};
