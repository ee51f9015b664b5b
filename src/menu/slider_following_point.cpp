/*
 * Start builds the pivot and the marker once, and LateUpdate then only turns the pivot to match
 * the fill. image_ and pivot_ stay null unless the object has an image with a full-circle radial
 * fill, which makes LateUpdate do nothing on other objects.
 */
#include "menu/slider_following_point.h"

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void SliderFollowingPoint::Start() {
  auto* img = GetComponent<platform::ui::Image>();
  if (!img || img->type != platform::ui::Image::Type::Filled ||
      img->fillMethod != platform::ui::Image::FillMethod::Radial360)
    return;
  image_ = img;
  auto* own = img->rectTransform();
  const platform::ui::Rect r = own->rect();
  platform::GameObject* pivot = platform::ui::CreateUIObject(engine(), "Pivot", &transform());
  pivot_ = pivot->GetComponent<platform::ui::RectTransform>();
  pivot_->sizeDelta = {0, 0};
  // At the image's centre (its own space's origin is its pivot).
  pivot_->anchoredPosition = r.center();
  pivot->transform().SetLocalScale(glm::vec3(1));
  if (PointObject) {
    marker_ = engine().Instantiate(PointObject, &pivot->transform());
    if (marker_) {
      if (auto* mrt = marker_->GetComponent<platform::ui::RectTransform>()) {
        mrt->anchorMin = mrt->anchorMax = {0.5f, 0.5f};
        // The pivot has no size, so this offset is measured from the point it turns about: a ring
        // 100 high puts the marker 50 above the centre.
        mrt->anchoredPosition = {0, r.height * 0.5f};  // the ring's top
      }
      marker_->transform().SetLocalScale(glm::vec3(1));
    }
  }
}

void SliderFollowingPoint::LateUpdate() {
  if (!image_ || !pivot_) return;
  // A clockwise fill turns the marker clockwise (negative angles about z).
  const float turn = image_->fillAmount * 360.0f * (image_->fillClockwise ? -1.0f : 1.0f);
  // A clockwise fill of 0.25 gives -90 degrees, which carries the marker from the top to the right
  // side.
  pivot_->transform().SetLocalEulerZ(turn);
}
