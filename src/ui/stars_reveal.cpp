/*
 * Watches which stars are active and schedules a scale pop for each, so stars switched on in the
 * same frame still appear in turn. OnEnable sizes shown_ to match Stars, which LateUpdate relies
 * on when indexing both.
 */
#include "ui/stars_reveal.h"

#include <algorithm>

#include "platform/transform.h"
#include "platform/ui/image.h"

namespace {
// Grows past its size and settles.
float Overshoot(float t) {
  // Gives 0 at t = 0, peaks near 1.1 around t = 0.58 and returns to 1 at t = 1.
  const float c = 1.7f;
  const float u = t - 1.0f;
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}
}  // namespace

void StarsReveal::OnEnable() {
  shown_.assign(Stars.size(), false);
  pops_.clear();
  opened_ = time().realtimeSinceStartup;
  // Gap is taken off because the first pop adds it back. Three stars active from the start pop at
  // 0.2, 0.42 and 0.64 seconds.
  lastPop_ = opened_ + FirstDelay - Gap;
  for (platform::ui::Image* s : Stars)
    if (s) s->transform().SetLocalScale(glm::vec3(0, 0, 1));
}

void StarsReveal::LateUpdate() {
  const double now = time().realtimeSinceStartup;
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    platform::ui::Image* s = Stars[i];
    const bool on = s && s->gameObject()->activeInHierarchy();
    if (on && !shown_[i]) {
      lastPop_ = std::max(now, lastPop_ + Gap);
      pops_.push_back({s, lastPop_});
      s->transform().SetLocalScale(glm::vec3(0, 0, 1));
    }
    shown_[i] = on;
  }
  for (auto it = pops_.begin(); it != pops_.end();) {
    const float t = static_cast<float>(std::clamp((now - it->at) / PopTime, 0.0, 1.0));
    const float k = now < it->at ? 0.0f : Overshoot(t);
    it->star->transform().SetLocalScale(glm::vec3(k, k, 1));
    it = t >= 1 ? pops_.erase(it) : it + 1;
  }
}
