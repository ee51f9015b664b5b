#pragma once
// Stops the dot's trail from growing while the dot stands (start, pause, loss).
#include "core/callback_list.h"
#include "platform/engine.h"
#include "platform/render.h"

class TrailDisabler : public platform::Component {
 public:
  platform::TrailRenderer* trail = nullptr;

  void Start() override;
  void OnDestroy() override;

 private:
  core::ListenerId begin_ = 0, stop_ = 0;
};
