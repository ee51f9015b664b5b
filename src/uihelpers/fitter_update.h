#pragma once
// Keeps a content-size fitter's height current every frame (texts that change under it).
#include "platform/engine.h"

namespace platform::ui {
class ContentSizeFitter;
}

class FitterUpdate : public platform::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  platform::Ref<platform::ui::ContentSizeFitter> fitter_;
};
