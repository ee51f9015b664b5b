#pragma once
// The finish itself: the dot entering it wins. Its box collider starts disabled and is enabled
// when the finish opens.
#include "platform/engine.h"
#include "platform/ref.h"

class FinishPoint : public platform::Component {
 public:
  static platform::Ref<FinishPoint> instance;

  void Awake() override { instance = this; }
  void Activate();
  void OnTriggerEnter2D(platform::Collider2D& other) override;
};
