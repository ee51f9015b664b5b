/*
 * Checks that the shipped game configuration loads with usable values, that a bad skin price is
 * reported with its file and field path, and that choosing a skin updates the current copy and
 * calls the listener.
 */
#include "levels/game_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(GameConfigTest, ShippedConfigLoadsAndBadFieldsAreNamed) {
  auto shipped = GameConfig::Load(std::string(LUMIVO_SOURCE_DIR) + "/assets/config/game.json");
  ASSERT_TRUE(shipped.ok()) << shipped.error();
  EXPECT_GT(shipped->CoinCost, 0);
  // Even the shortest levels (four checkpoints) carry a coin.
  EXPECT_GE(shipped->CoinsRange * 4, 1.0f);
  EXPECT_LE(shipped->CoinsRange, 1.0f);
  EXPECT_GE(shipped->skinsParameters.skinConfigDataPack.size(), 8u);

  const auto path = (std::filesystem::temp_directory_path() / "lumivo_game_config.json").string();
  std::ofstream(path)
      << R"({"CoinCost": 2, "skins": [{"name": "Dot", "price": 0}, {"name": "Star", "price": -5}]})";
  auto bad = GameConfig::Load(path);
  std::filesystem::remove(path);
  ASSERT_FALSE(bad.ok());
  // Searching from position 0 matches only at the start, so the path must open the message. Index
  // 1 also shows that the first skin's price of 0 passed.
  EXPECT_EQ(bad.error().rfind(path + ": field \"skins[1].price\": ", 0), 0u) << bad.error();
}

TEST(GameConfigTest, ChoosingASkinMakesItCurrentAndTellsListeners) {
  SkinsParameters skins;
  skins.skinConfigDataPack.resize(3);
  skins.skinConfigDataPack[2].Skin.Name = "Comet";
  int told = 0;
  skins.onSkinChanged = [&] { ++told; };
  // With three entries, 2 is the last valid index.
  skins.Set_skinCurrent(2);
  EXPECT_EQ(skins._skinCurrent(), 2);
  EXPECT_EQ(skins.skinConfigDataCurrent.Skin.Name, "Comet");
  EXPECT_EQ(told, 1);
}
