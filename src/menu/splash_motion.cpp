/*
 * Places the dot, its tail and the bar's width from the real time elapsed since Start, so a late
 * frame causes no drift.
 */
#include "menu/splash_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

void SplashMotion::Start() {
  start_ = time().realtimeSinceStartup;
  Update();
}

// From the top, clockwise, as a level's dot leaves its start.
glm::vec2 SplashMotion::At(double t) const {
  // At t = 0 the angle is a quarter turn, the top; with Lap 2.5, t = 0.625 gives angle 0, the
  // right side. The 0.1 floor prevents division by zero.
  const double a = 1.5707963 - 6.2831853 * t / std::max(0.1, static_cast<double>(Lap));
  return Centre +
         Radius * glm::vec2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
}

void SplashMotion::Update() {
  const double t = time().realtimeSinceStartup - start_;
  if (Dot) Dot->anchoredPosition = At(t);
  for (std::size_t k = 0; k < Tail.size(); ++k)
    if (Tail[k]) Tail[k]->anchoredPosition = At(t - TailStep * static_cast<double>(k + 1));
  if (Fill) {
    const float share = Seconds > 0 ? static_cast<float>(std::clamp(t / Seconds, 0.0, 1.0)) : 1.0f;
    Fill->sizeDelta.x = FillWidth * share;
  }
}
