// The skins screen as the player meets it in the menu: open it from its button, tap a skin,
// buy it with the action button, and the level wears it.
#include <gtest/gtest.h>

#include "../menu/menu_fixture.h"
#include "economy/currency_manager.h"
#include "menu/scroll_centering.h"
#include "skins/skin_component.h"
#include "skins/skins_logic.h"
#include "skins/skins_preview_and_button.h"
#include "ui/window.h"

namespace {

using SkinsScreen = MenuFixture;

TEST_F(SkinsScreen, TheButtonOpensItATapPreviewsASkinAndTheActionBuysAndWearsIt) {
  prefs.SetInt("PrivacyAgree_SaveKey", 1);
  prefs.SetInt("Tutorial", 1);
  prefs.SetInt("CurrencyValues.Base", 120);
  Open();
  platform::GameObject* button = Named(engine.Find("Menu UI"), "Skins");
  ASSERT_TRUE(button);
  Tap(Centre(button));
  Frames(240);  // the list scrolls to the worn skin
  platform::GameObject* screen = engine.Find("SkinsScreen");
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->activeSelf());
  SkinComponent* mint = nullptr;
  for (SkinComponent* item : engine.FindObjectsOfType<SkinComponent>())
    if (item->name == "Mint") mint = item;
  ASSERT_TRUE(mint);
  EXPECT_TRUE(mint->PriceParent->activeSelf());
  Tap(Centre(mint->gameObject()));
  auto* preview = engine.FindObjectOfType<SkinsPreviewAndButton>();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->currentData.Name, "Mint");
  EXPECT_EQ(preview->btnState, SkinState::Buy);
  Tap(Centre(Named(screen, "Action")));
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Base), 20);
  EXPECT_EQ(SkinsLogic::instance->GetSaveState("Mint").State, SkinState::Current);
  EXPECT_EQ(preview->btnState, SkinState::Current);
  EXPECT_NE(prefs.GetString("SkinsLogic.Save").find(R"({"Name":"Mint","State":1})"),
            std::string::npos);
  // The close button leaves the screen.
  Tap(Centre(Named(screen, "Close")));
  Frames(30);
  EXPECT_FALSE(screen->activeSelf());
}

}  // namespace

namespace {

TEST_F(SkinsScreen, OpeningItBringsTheWornSkinIntoView) {
  prefs.SetInt("PrivacyAgree_SaveKey", 1);
  prefs.SetInt("Tutorial", 1);
  prefs.SetString("SkinsLogic.Save",
                  R"([{"Name":"Ember","State":0},{"Name":"Eclipse","State":1}])");
  Open();
  Tap(Centre(Named(engine.Find("Menu UI"), "Skins")));
  Frames(240);
  auto* centring = engine.FindObjectOfType<ScrollCentering>();
  ASSERT_TRUE(centring);
  ASSERT_TRUE(centring->Target);
  EXPECT_EQ(centring->Target->GetComponent<SkinComponent>()->name, "Eclipse");
  EXPECT_LE(centring->TargetHeight(), 0.0f) << "no longer above the middle";
  EXPECT_GT(centring->TargetHeight(), -200.0f) << "and not far below it";
}

}  // namespace
