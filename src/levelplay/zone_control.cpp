/*
 * Switches a checkpoint's coin, size and colliders. Whether there is a coin is kept in two places,
 * the Coin object and the green zone's flag, and each switch changes both.
 */
#include "levelplay/zone_control.h"

#include "economy/coins_additional_visual.h"
#include "levelplay/zones.h"
#include "platform/transform.h"

void ZoneControl::Awake() {
  Colliders = gameObject()->GetComponentsInChildren<platform::Collider2D>(true);
}

void ZoneControl::SetCoin() {
  if (Coin) Coin->SetActive(true);
  if (GreenZone)
    if (auto* z = GreenZone->GetComponent<Zones>()) z->SetWithCoin(true);
}

void ZoneControl::DisableCoin() {
  if (Coin) {
    Coin->SetActive(false);
    // The coin is deactivated, not destroyed, so its transform can still be handed over here.
    if (CoinsAdditionalVisual* flight = CoinsAdditionalVisual::instance.get())
      flight->SetCoin(&Coin->transform());
  }
  if (GreenZone)
    if (auto* z = GreenZone->GetComponent<Zones>()) z->SetWithCoin(false);
}

void ZoneControl::SetSize(float Scale) {
  if (Zone) Zone->SetLocalScale(glm::vec3(Scale));
}

// Works on the list gathered in Awake, and skips null entries.
void ZoneControl::EnableColliders() {
  for (auto* c : Colliders)
    if (c) c->SetEnabled(true);
}

void ZoneControl::DisableColliders() {
  for (auto* c : Colliders)
    if (c) c->SetEnabled(false);
}
