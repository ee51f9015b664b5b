/*
 * Plays a timed scale, distortion and alpha animation. PlayOneTime picks the strength and starts
 * the Play sequence, which enables the component so that Update runs the curves, and disables it
 * after Duration.
 */
#include "levelplay/wave.h"

#include "platform/transform.h"

void Wave::Awake() {
  if (!Sprite) Sprite = GetComponent<platform::SpriteRenderer>();
  // Nothing shows until a hit plays it.
  SetEnabled(false);
  if (Sprite) Sprite->color.a = 0;
}

void Wave::PlayOneTime(Strength strength) {
  const float s = strength == Strength::Strong   ? StrongScale
                  : strength == Strength::Middle ? MiddleScale
                                                 : WeakScale;
  ScalePower = glm::vec3(s, s, 1);
  if (!gameObject()->activeInHierarchy()) return;
  // A wave still running is stopped first, or its pending end would disable the component in the
  // middle of the new one.
  StopSequence(Effect);
  Effect = StartSequence(Play());
}

core::Sequence Wave::Play() {
  elapsed = 0;
  SetEnabled(true);
  co_await core::Wait::Seconds(Duration);
  SetEnabled(false);
  if (Sprite) Sprite->color.a = 0;
  Effect = 0;
}

void Wave::Update() {
  if (elapsed >= Duration) {
    elapsed = 0;
    return;
  }
  const float p = Duration > 0 ? elapsed / Duration : 1.0f;
  const glm::vec3 scale = ScaleProgress.Evaluate(p) * ScalePower;
  transform().SetLocalScale(scale);
  if (Sprite) {
    // Dividing by the scale strengthens the distortion while the wave is small: a Strong wave with
    // the default curves starts at 1 / 0.2 = 5.
    if (scale.x != 0)
      Sprite->material.SetFloat("_DisplacementPower",
                                PropertyProgress.Evaluate(p) * PropertyPower / scale.x);
    Sprite->color.a = AlphaProgress.Evaluate(p);
  }
  elapsed += static_cast<float>(time().deltaTime);
}
