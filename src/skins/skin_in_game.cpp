/*
 * Reads the saved skin list at level start, finds the worn skin in the catalog and builds its look
 * under the player's visual parent. The checks that can end the method come before the plain look
 * is hidden, so a dot without a usable skin stays visible. The skin's particles and trail are then
 * fitted to the dot, and the visual gets the new pivot.
 */
#include "skins/skin_in_game.h"

#include <algorithm>

#include "core/trace.h"
#include "levelplay/player_movement.h"
#include "levelplay/player_visual.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/transform.h"

void SkinInGame::Start() {
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  const std::vector<SaveStruct> list =
      SkinsFromJson(prefs ? prefs->GetString("SkinsLogic.Save", "") : "", SkinsData);
  if (!Config || !PlayerVisualParent) return;
  const auto& pack = Config->skinsParameters.skinConfigDataPack;
  const SkinData* skin = nullptr;
  for (const SaveStruct& s : list) {
    if (s.State != SkinState::Current) continue;
    auto it = std::find_if(pack.begin(), pack.end(),
                           [&](const SkinConfig& c) { return c.Skin.Name == s.Name; });
    // A worn entry the catalog does not know is passed over and the search goes on.
    if (it != pack.end()) {
      skin = &it->Skin;
      break;
    }
  }
  if (!skin || !skin->SkinObject) return;
  platform::GameObject* look = engine().Instantiate(skin->SkinObject, PlayerVisualParent);
  if (!look) return;
  worn_ = skin->Name;
  for (platform::Component* plain : PlainLook)
    if (plain) plain->SetEnabled(false);
  look->transform().SetLocalPosition(glm::vec3(0));
  look->transform().SetLocalScale(look->transform().localScale() * SkinsSizeContol);
  for (auto* ps : look->GetComponentsInChildren<platform::ParticleSystem>(true)) {
    // In world space, particles already emitted stay where they were while the dot moves on.
    ps->simulationSpace = platform::ParticleSystem::Space::World;
    ps->scaleMultiplier *= SkinsSizeContol;
    // Adding a base keeps the skin's own layers in order: with 9, layers 0 and 2 become 9 and 11.
    ps->sortingOrder += SortingOrderBase;
    if (Player) Player->SetTrail(ps);
  }
  for (auto* sprite : look->GetComponentsInChildren<platform::SpriteRenderer>(true))
    sprite->sortingOrder += SortingOrderBase;
  // With several trails in a skin, the last one's values remain on the dot's trail.
  for (auto* trail : look->GetComponentsInChildren<platform::TrailRenderer>(true)) {
    if (DotTrail) {
      // The dot's own trail is the one the run switches off and on (death, continue).
      DotTrail->startColor = trail->startColor;
      DotTrail->endColor = trail->endColor;
      DotTrail->widthMultiplier = trail->widthMultiplier;
      DotTrail->time = trail->time;
      trail->gameObject()->SetActive(false);
    } else {
      trail->gameObject()->SetActive(true);
      trail->widthMultiplier = SkinsSizeContol * 0.8f;
      trail->sortingOrder += SortingOrderBase;
      trail->transform().SetLocalPosition(glm::vec3(0));
    }
  }
  PlayerVisual* visual = Visual ? Visual : PlayerVisual::instance.get();
  if (visual) visual->SetVisualPivot(&look->transform());
  if (core::Trace::Enabled()) core::Trace::Emit("skin", {{"action", "worn"}, {"name", worn_}});
}
