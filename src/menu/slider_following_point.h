#pragma once
// Keeps a marker at the end of a radially filled image (a timer ring): a "Pivot" child turns
// with the fill amount, carrying the marker from the ring's top.
#include "platform/engine.h"
#include "platform/template.h"

namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui

class SliderFollowingPoint : public platform::Component {
 public:
  platform::Template PointObject;

  void Start() override;
  void LateUpdate() override;
  platform::GameObject* Marker() const { return marker_; }

 private:
  platform::ui::Image* image_ = nullptr;
  platform::ui::RectTransform* pivot_ = nullptr;
  platform::GameObject* marker_ = nullptr;
};
