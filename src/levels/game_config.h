#pragma once
// The shared game configuration: skins of the dot and coin values. One authored instance,
// read from assets/config/game.json and referenced by the components that need it.
#include <functional>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/json.h"
#include "platform/template.h"

struct SkinData {
  std::string Name;                  // the skin's identity
  int price = 0;                     // coins
  platform::Template SkinObject;     // instantiated on the dot in the level scene
  platform::Template PreviewObject;  // shown in the menu's skin preview
};

struct SkinConfig {
  SkinData Skin;
};

struct SkinsParameters {
  std::vector<SkinConfig> skinConfigDataPack;
  SkinConfig skinConfigDataCurrent;
  int skinCurrent = 0;
  std::function<void()> onSkinChanged;

  int _skinCurrent() const { return skinCurrent; }
  // Logs and stores n, makes entry n of the pack current (when it exists), then calls
  // onSkinChanged when set.
  void Set_skinCurrent(int n);
};

struct GameConfig {
  SkinsParameters skinsParameters;
  // Coins for a green hit on a checkpoint that carries a coin.
  int CoinCost = 0;
  // Share of a level's checkpoints that carry a coin.
  float CoinsRange = 0.1f;

  // Reads `CoinCost`, `CoinsRange` and `skins` ([{"name", "price"}]); a missing field keeps
  // its default, a field of the wrong type fails naming the file and the field.
  static core::Result<GameConfig> Load(const std::string& path);
  // The same checks on a document already read; `path` names it in errors.
  static core::Result<GameConfig> Parse(const platform::Json& json, const std::string& path);
  // <assets>/config/game.json
  static std::string DefaultPath();
};
