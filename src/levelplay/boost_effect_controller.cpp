/*
 * Runs the streak layer from a single coroutine. Awake finds the material and Start clears its
 * tint. EnableEffect then starts Effect, which fades in and scrolls until isEnabled drops or the
 * level is won, fades out, and switches the renderer off again.
 */
#include "levelplay/boost_effect_controller.h"

#include <algorithm>
#include <cmath>

#include "levelplay/game_sheduler.h"

platform::Ref<BoostEffectController> BoostEffectController::instance;

namespace {
// Without the clamp a long frame would overshoot: at speed 5 a 0.3 second frame asks for k = 1.5,
// which is held at 1.
platform::Color Toward(platform::Color from, platform::Color to, float k) {
  return platform::Color::Lerp(from, to, std::clamp(k, 0.0f, 1.0f));
}
bool Near(platform::Color a, platform::Color b) {
  // One step of an 8-bit channel. Each fade step covers only a share of what is left, so the loop
  // needs a tolerance to end.
  constexpr float e = 1.0f / 255.0f;
  return std::abs(a.r - b.r) < e && std::abs(a.g - b.g) < e && std::abs(a.b - b.b) < e &&
         std::abs(a.a - b.a) < e;
}
}  // namespace

void BoostEffectController::Awake() {
  instance = this;
  if (!Renderer) Renderer = GetComponent<platform::Renderer>();
  material = Renderer ? &Renderer->material : nullptr;
}

void BoostEffectController::Start() {
  // Same colour with no alpha, so the fade changes opacity and not hue.
  defaultColor = mainColor.WithAlpha(0);
  if (material) material->SetColor("_TintColor", defaultColor);
  // Nothing to draw while the tint is clear.
  if (Renderer) Renderer->SetEnabled(false);
}

platform::Color BoostEffectController::TintColor() const {
  return material ? material->GetColor("_TintColor", defaultColor) : defaultColor;
}

void BoostEffectController::EnableEffect() {
  isEnabled = true;
  // The previous run is stopped first, so two coroutines don't write the same tint and offset.
  StopSequence(effect_);
  effect_ = StartSequence(Effect());
}

core::Sequence BoostEffectController::Effect() {
  if (Renderer) Renderer->SetEnabled(true);
  platform::Color color = defaultColor;
  offset = glm::vec2(0.0f);
  // A speed run that crosses the finish ends its streaks with the run.
  auto running = [this] {
    const GameSheduler* g = GameSheduler::instance.get();
    return isEnabled && !(g && g->isWin);
  };
  while (running()) {
    const float dt = static_cast<float>(time().deltaTime);
    color = Toward(color, mainColor, changeColorSpeed * dt);
    if (material) material->SetColor("_TintColor", color);
    offset.y += tileSpeed * dt;
    if (material) material->SetFloat("_MainTex_OffsetY", offset.y);
    co_await core::Wait::Frame();
  }
  isEnabled = false;
  // The fade-out begins at the full main colour, however far the fade-in had come.
  color = mainColor;
  while (!isEnabled && !Near(color, defaultColor)) {
    color = Toward(color, defaultColor, changeColorSpeed * static_cast<float>(time().deltaTime));
    if (material) material->SetColor("_TintColor", color);
    co_await core::Wait::Frame();
  }
  if (!isEnabled) {
    if (material) material->SetColor("_TintColor", defaultColor);
    if (Renderer) Renderer->SetEnabled(false);
  }
  effect_ = 0;
}
