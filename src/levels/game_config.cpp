/*
 * Reads the game configuration from JSON and switches the current skin. Load reads the file and
 * hands the document to Parse, which fills a fresh configuration and stops at the first bad field,
 * so a caller gets a complete result or an error and not a half-filled one. Parse leaves
 * skinConfigDataCurrent at its default; Set_skinCurrent is what copies a pack entry into it.
 */
#include "levels/game_config.h"

#include "core/log.h"
#include "platform/backend.h"
#include "platform/json.h"

// An index outside the pack is still stored and announced, while skinConfigDataCurrent keeps the
// earlier skin. The callback comes last so that it sees both fields updated; it also runs when n
// is unchanged.
void SkinsParameters::Set_skinCurrent(int n) {
  core::Log::Info(std::to_string(n));
  skinCurrent = n;
  if (n >= 0 && n < static_cast<int>(skinConfigDataPack.size()))
    skinConfigDataCurrent = skinConfigDataPack[static_cast<std::size_t>(n)];
  if (onSkinChanged) onSkinChanged();
}

std::string GameConfig::DefaultPath() { return platform::AssetsPath() + "/config/game.json"; }

core::Result<GameConfig> GameConfig::Load(const std::string& path) {
  auto json = platform::ReadJsonFile(path, platform::kConfigFileCap);
  if (!json) return core::Fail(json.error());
  return Parse(*json, path);
}

core::Result<GameConfig> GameConfig::Parse(const platform::Json& j, const std::string& path) {
  if (!j.is_object()) return core::Fail(path + ": not a configuration object");
  auto bad = [&](const std::string& field, const std::string& reason) {
    return core::Fail(path + ": field \"" + field + "\": " + reason);
  };
  // Starts from the defaults in the struct, so a field that is absent needs no handling of its
  // own.
  GameConfig config;
  if (platform::JsonMember(j, "CoinCost")) {
    auto v = platform::JsonToInt(*platform::JsonMember(j, "CoinCost"));
    if (!v || *v < 0)
      return bad("CoinCost", "expected a whole number of coins from 0 to 2147483647");
    config.CoinCost = *v;
  }
  if (platform::JsonMember(j, "CoinsRange")) {
    auto v = platform::JsonNumber(j, "CoinsRange");
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!v || !(*v >= 0.0 && *v <= 1.0)) return bad("CoinsRange", "expected a share from 0 to 1");
    config.CoinsRange = static_cast<float>(*v);
  }
  if (const platform::Json* skins = platform::JsonMember(j, "skins")) {
    if (!skins->is_array()) return bad("skins", "expected a list of {\"name\", \"price\"}");
    for (std::size_t i = 0; i < skins->size(); ++i) {
      const std::string field = "skins[" + std::to_string(i) + "]";
      const platform::Json& s = (*skins)[i];
      auto name = platform::JsonString(s, "name");
      if (!name || name->empty()) return bad(field + ".name", "expected a skin name");
      const platform::Json* priceValue = platform::JsonMember(s, "price");
      // Unlike the top-level fields, a skin's price has no default: a missing one fails like a
      // negative one.
      auto price = priceValue ? platform::JsonToInt(*priceValue) : std::nullopt;
      if (!price || *price < 0)
        return bad(field + ".price", "expected a price in coins from 0 to 2147483647");
      SkinConfig skin;
      skin.Skin.Name = *name;
      skin.Skin.price = *price;
      config.skinsParameters.skinConfigDataPack.push_back(std::move(skin));
    }
  }
  return config;
}
