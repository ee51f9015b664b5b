/*
 * Flies a copy of the coin template from a level position to the counter. Launch places the copy
 * under TransformParent at the converted position, and the Flight sequence then shrinks its local
 * offset to zero in unscaled time. On landing the copy is destroyed, the counter animates and the
 * panel gets the current base balance.
 */
#include "economy/coins_additional_visual.h"

#include <algorithm>

#include "core/trace.h"
#include "economy/coins_panel.h"
#include "economy/currency_manager.h"
#include "platform/animator.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"

platform::Ref<CoinsAdditionalVisual> CoinsAdditionalVisual::instance;

void CoinsAdditionalVisual::Awake() { instance = this; }

void CoinsAdditionalVisual::SetCoin(platform::Transform* coin) {
  if (!coin) return;
  from_ = coin->position();
  PlayAddCoins();
}

// Starts from the position the last SetCoin stored, or from the world origin if there was none.
void CoinsAdditionalVisual::PlayAddCoins() { Launch(from_); }

void CoinsAdditionalVisual::PlayAddCoinsTest() {
  if (std::optional<glm::vec3> from = DotPosition ? DotPosition() : std::nullopt) Launch(*from);
}

// A level position seen where the counter lives: on an overlay canvas world positions are
// screen pixels with y up.
glm::vec3 CoinsAdditionalVisual::ToCounterSpace(glm::vec3 world) const {
  if (!TransformParent || !Cam) return world;
  platform::ui::Canvas* canvas = nullptr;
  // The nearest canvas, from the parent upwards, decides whether the position is converted.
  for (platform::Transform* t = TransformParent; t && !canvas; t = t->parent())
    canvas = t->gameObject()->GetComponent<platform::ui::Canvas>();
  if (!canvas || canvas->renderMode != platform::ui::Canvas::RenderMode::ScreenSpaceOverlay)
    return world;
  const glm::vec2 screen = canvas->screenSize();
  const glm::vec2 px = Cam->WorldToScreenPoint(world, screen);
  // Flips y: on a screen 1080 pixels high, 200 becomes 880.
  return {px.x, screen.y - px.y, 0.0f};
}

void CoinsAdditionalVisual::Launch(glm::vec3 worldFrom) {
  platform::GameObject* copy = CoinTemplate ? engine().Instantiate(CoinTemplate, TransformParent)
                                            : engine().CreateObject("Coin", TransformParent);
  if (!copy) return;
  copy->transform().SetPosition(ToCounterSpace(worldFrom));
  copy->transform().SetLocalScale(glm::vec3(1.0f));
  Coin = copy;
  ++flights_;
  if (core::Trace::Enabled())
    core::Trace::Emit("coin_flight", {{"stage", "start"}, {"flights", flights_}});
  // The local position is read after SetPosition, so it holds the whole offset the flight has to
  // cover.
  StartSequence(
      Flight(platform::Ref<platform::GameObject>(copy), copy->transform().localPosition()));
}

core::Sequence CoinsAdditionalVisual::Flight(platform::Ref<platform::GameObject> coin,
                                             glm::vec3 start) {
  float t = 0;
  for (;;) {
    const double dt = engine().time().unscaledDeltaTime;
    // With Speed 1 and frames of 0.02 seconds, t grows by 0.004 a round and lands after about 250
    // rounds. At t 0.25 a start offset of 100 has shrunk to 75, times the curve's factor.
    t = std::clamp(t + Speed * static_cast<float>(dt) / 5.0f, 0.0f, 1.0f);
    if (t >= 1.0f) break;
    // The counter is the coin's parent: its current position is the local origin.
    if (coin && TransformParent)
      coin->transform().SetLocalPosition(Direction.Evaluate(t) * (start * (1.0f - t)));
    co_await core::Wait::Realtime(dt / 5.0);
  }
  if (coin) engine().Destroy(coin.get());
  --flights_;
  if (Add && Add->HasState("Add")) Add->Play("Add");
  // The balance is read at landing, not at launch, so coins collected during the flight are
  // counted too.
  if (CoinsPanel* panel = engine().FindObjectOfType<CoinsPanel>())
    panel->SetCurrency(CurrencyType::Base, CurrencyManager::GetCurrency(CurrencyType::Base));
  if (core::Trace::Enabled())
    core::Trace::Emit("coin_flight", {{"stage", "landed"},
                                      {"base", CurrencyManager::GetCurrency(CurrencyType::Base)}});
}
