/*
 * Each frame measures every item against the middle of the view, sizes and brightens it by
 * closeness, and lets the nearest one be chosen while the player scrolls.
 */
#include "skins/skins_middle_band.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "skins/skin_component.h"
#include "ui/rounded_image.h"

// A quarter of the way out, such as 15 of 60, gives t = 0.75 and a result of about 0.84.
float SkinsMiddleBand::Closeness(float distance, float halfBand) {
  if (halfBand <= 0) return 0;
  const float t = std::clamp(1.0f - std::abs(distance) / halfBand, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);  // eased, so the middle skin settles rather than snaps
}

void SkinsMiddleBand::OnEnable() {
  scrolledByPlayer_ = false;
  inBand_.clear();
}

void SkinsMiddleBand::LateUpdate() {
  if (!Scroll || !Items) return;
  auto* view = Scroll->GetComponent<platform::ui::RectTransform>();
  if (!view) return;
  const platform::ui::Rect v = view->ScreenRect();
  const float middle = v.y + v.height * 0.5f, half = v.height * Band;
  // Stays set after the finger lifts, so skins that reach the middle while the list coasts are
  // chosen too.
  if (Scroll->isDragging()) scrolledByPlayer_ = true;
  SkinComponent* nearest = nullptr;
  float nearestDistance = 0;
  for (SkinComponent* item : Items()) {
    auto* rt = item ? item->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!rt) continue;
    const float d = rt->ScreenRect().center().y - middle;
    const float k = Closeness(d, half);
    item->transform().SetLocalScale(glm::vec3(1.0f + Grow * k, 1.0f + Grow * k, 1));
    if (auto* back = item->GetComponent<RoundedImage>()) back->color.a = 0.06f + 0.16f * k;
    if (!nearest || std::abs(d) < std::abs(nearestDistance)) nearest = item, nearestDistance = d;
  }
  if (!nearest || std::abs(nearestDistance) > half) return;
  // Only the player's scrolling picks: the list opening on the worn skin, or gliding to a
  // tapped one, passes skins by without choosing them.
  if (scrolledByPlayer_ && nearest->name != inBand_) nearest->OnClick_Skin();
  // Recorded even when nothing was chosen, so a drag that begins on this skin does not choose it
  // again.
  inBand_ = nearest->name;
  if (!Scroll->isDragging() && glm::length(Scroll->velocity()) < 1.0f) scrolledByPlayer_ = false;
}
