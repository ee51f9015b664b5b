/*
 * Checks the stars and look-ups of levels that come in packs. The fixture loads the test packs
 * into a keeper, which reads stored stars when it is created; later results go through static
 * calls that update both its memory and the preference store. Stored values must therefore be set
 * before Make, and a test that skips Make sees the behaviour without a keeper.
 */
#include "levels/purchase_level_keeper.h"

#include <gtest/gtest.h>

#include "levels/level_catalog_loader.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace {

struct Keeper : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  Keeper() { engine.services().Set<platform::PreferenceStore>(&prefs); }
  ~Keeper() override {
    // Objects are unloaded while the store is still registered. The service is then cleared
    // because prefs, declared after engine, is destroyed first and the engine would be left with a
    // dangling pointer.
    engine.UnloadAll();
    engine.services().Set<platform::PreferenceStore>(nullptr);
  }
  PurchaseLevelKeeper* Make() {
    LevelFileOptions any;
    any.pictureExists = [](const std::string&) { return true; };
    return LevelCatalogLoader::CreateKeeper(
        engine,
        LevelCatalogLoader::LoadPacks(LUMIVO_SOURCE_DIR "/tests/fixtures/levels/packs", any));
  }
};

TEST_F(Keeper, StarsAreStoredByNameAndOnlyEverGrow) {
  prefs.SetInt("PurchaseLevelKeeper.Progress.Pets 3", 1);
  PurchaseLevelKeeper* k = Make();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->GetLevelParams("Pets 3").Stars, 1) << "read at creation";
  PurchaseLevelKeeper::SetProgress("Pets 1", 2);
  EXPECT_EQ(prefs.GetInt("PurchaseLevelKeeper.Progress.Pets 1"), 2);
  // Removing the key makes any later write visible. The keeper still remembers 2 stars, so results
  // of 1 and 2 must not bring the key back.
  prefs.DeleteKey("PurchaseLevelKeeper.Progress.Pets 1");
  PurchaseLevelKeeper::SetProgress("Pets 1", 1);
  EXPECT_FALSE(prefs.HasKey("PurchaseLevelKeeper.Progress.Pets 1"))
      << "a lower result writes nothing";
  PurchaseLevelKeeper::SetProgress("Pets 1", 2);
  EXPECT_FALSE(prefs.HasKey("PurchaseLevelKeeper.Progress.Pets 1")) << "nor does an equal one";
  EXPECT_EQ(k->GetLevelParams("Pets 1").Stars, 2);
  PurchaseLevelKeeper::SetProgress("Nobody", 3);
  EXPECT_FALSE(prefs.HasKey("PurchaseLevelKeeper.Progress.Nobody"));
}

TEST_F(Keeper, LookUpsAnswerTheFirstPackAndNothingForUnknownNames) {
  PurchaseLevelKeeper* k = Make();
  ASSERT_EQ(PurchaseLevelKeeper::GetBlocks().size(), 1u);
  EXPECT_EQ(k->GetGroupIndexByLevelName("Pets 3"), 0);
  EXPECT_EQ(k->GetLevelIndexByLevelName("Pets 3"), 1) << "Pets 2 is left out: its direction is bad";
  EXPECT_EQ(k->GetGroupIndexByLevelName("Nobody"), -1);
  EXPECT_EQ(k->GetLevelIndexByLevelName("Nobody"), -1);
  const LevelParams none = k->GetLevelParams("Nobody");
  EXPECT_TRUE(none.Name.empty());
  EXPECT_EQ(none.Stars, 0);
  EXPECT_EQ(PurchaseLevelKeeper::GetLevelsByBlockName("Pets").size(), 2u);
  EXPECT_TRUE(PurchaseLevelKeeper::GetLevelsByBlockName("Nope").empty());
  // Raises the stars to 3 in memory and in the store alike: Pets 1 is checked in one, Pets 3 in
  // the other.
  PurchaseLevelKeeper::OpenAll();
  EXPECT_EQ(k->GetLevelParams("Pets 1").Stars, 3);
  EXPECT_EQ(prefs.GetInt("PurchaseLevelKeeper.Progress.Pets 3"), 3);
}

TEST_F(Keeper, WithoutAKeeperEverythingIsQuietlyAbsent) {
  EXPECT_TRUE(PurchaseLevelKeeper::GetLevels().empty());
  PurchaseLevelKeeper::SetProgress("Pets 1", 3);
  PurchaseLevelKeeper::OpenAll();
  EXPECT_FALSE(prefs.HasKey("PurchaseLevelKeeper.Progress.Pets 1"));
}

}  // namespace
