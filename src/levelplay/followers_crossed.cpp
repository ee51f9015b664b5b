/*
 * Animates the two companions with short coroutines. OnEnable hides them and records their places,
 * which Swap uses as its end points. SetRotation starts a Turn on each call and, after the first,
 * a Swap unless one is running; the appear and disappear calls start one Fade per follower.
 */
#include "levelplay/followers_crossed.h"

#include <algorithm>

#include "core/log.h"
#include "platform/transform.h"

void FollowersCrossed::OnEnable() {
  if (Follower1) StartPositionOf1 = Follower1->localPosition();
  if (Follower2) StartPositionOf2 = Follower2->localPosition();
  for (platform::TrailRenderer* t : {FollowerTrail1, FollowerTrail2})
    if (t) t->emitting = false;
  for (platform::SpriteRenderer* s : {FollowerSprite1, FollowerSprite2})
    if (s) s->color.a = 0;
}

void FollowersCrossed::SetRotation(const glm::quat& rotation) {
  StartSequence(Turn(rotation));
  if (!StartGame) {
    StartGame = true;
    return;
  }
  if (!SwapCor) SwapCor = StartSequence(Swap());
}

core::Sequence FollowersCrossed::Turn(glm::quat target) {
  const glm::quat from = transform().rotation();
  float t = 0;
  while (t < 1) {
    // Growing by 5 per second, t completes a turn in about 0.2 seconds.
    t = std::min(t + static_cast<float>(time().deltaTime) * 5, 1.0f);
    transform().SetRotation(glm::slerp(from, target, SwapCurve.Evaluate(t)));
    co_await core::Wait::Seconds(time().deltaTime);
  }
}

core::Sequence FollowersCrossed::Swap() {
  float t = 0;
  while (t < 1) {
    t = std::min(t + 2 * static_cast<float>(time().deltaTime), 1.0f);
    const float k = SwapCurve.Evaluate(t);
    if (Follower1) Follower1->SetLocalPosition(glm::mix(StartPositionOf1, StartPositionOf2, k));
    if (Follower2) Follower2->SetLocalPosition(glm::mix(StartPositionOf2, StartPositionOf1, k));
    co_await core::Wait::Seconds(time().deltaTime);
  }
  // A nonzero id blocks further swaps, so it has to be cleared for a later turn to start one.
  SwapCor = 0;
}

void FollowersCrossed::AppearFollowing() {
  StartSequence(Fade(FollowerSprite1, FollowerTrail1, true, 4));
  StartSequence(Fade(FollowerSprite2, FollowerTrail2, true, 4));
}

void FollowersCrossed::DisappearFollowing(float Speed) {
  StartSequence(Fade(FollowerSprite1, FollowerTrail1, false, Speed));
  StartSequence(Fade(FollowerSprite2, FollowerTrail2, false, Speed));
}

core::Sequence FollowersCrossed::Fade(platform::SpriteRenderer* sprite,
                                      platform::TrailRenderer* trail, bool in, float speed) {
  if (!in) core::Log::Info("Disappaera");
  // Only a follower fully out (or fully in) starts a fade: a half-done one keeps going.
  if (!sprite || sprite->color.a != (in ? 0.0f : 1.0f) || speed <= 0) co_return;
  // The trail stops before the sprite fades out, and on the way in starts only once the sprite is
  // opaque.
  if (!in && trail) trail->emitting = false;
  float t = 0;
  while (t < 1) {
    co_await core::Wait::Seconds(time().deltaTime);
    // At speed 4 a fade lasts about a quarter of a second. The cap makes the alpha end at exactly
    // 0 or 1, which the equality test above needs before it lets the opposite fade start.
    t = std::min(t + speed * static_cast<float>(time().deltaTime), 1.0f);
    sprite->color.a = in ? t : 1 - t;
  }
  if (in && trail) trail->emitting = true;
}
