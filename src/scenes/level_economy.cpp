/*
 * Builds the level's LevelEconomy object, which holds the coins and the skin with the shared game
 * config, then attaches the coin counter to the HUD.
 */
#include "scenes/level_economy.h"

#include "economy/level_coins.h"
#include "scenes/economy_setup.h"
#include "scenes/economy_templates.h"
#include "skins/skin_in_game.h"

namespace scenes {

void AddLevelEconomy(platform::Engine& e, const LevelEconomyParts& parts) {
  e.BeginBatch();
  platform::GameObject* go = e.CreateObject("LevelEconomy");
  go->AddComponent<LevelCoins>()->Config = &SharedGameConfig();
  auto* skin = go->AddComponent<SkinInGame>();
  skin->Config = &SharedGameConfig();
  skin->SkinsData = StartingSkins();
  skin->Player = parts.dot;
  skin->PlayerVisualParent = parts.visual;
  skin->PlainLook = parts.plainLook;
  skin->DotTrail = parts.trail;
  e.EndBatch();
  // Without a HUD the coins and the skin are still created, just with no counter.
  if (parts.hud) AddCoinsHud(e, &parts.hud->transform(), parts.cam);
}

}  // namespace scenes
