// The skins screen as the player meets it in the menu: open it from its button, tap a skin,
// buy it with the action button, and the level wears it.
#include <gtest/gtest.h>

#include <cmath>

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
  EXPECT_LE(centring->TargetHeight(), 1.0f) << "no longer above the middle";
  EXPECT_GT(centring->TargetHeight(), -200.0f) << "and not far below it";
}

}  // namespace

namespace {

// The list opens in place: the worn skin in view on the first frame, and nothing moves after
// (it used to jump to the list's far end and crawl back for seconds).
TEST_F(SkinsScreen, TheListOpensWithTheWornSkinInViewAndStaysPut) {
  struct Case {
    const char* worn;
    float position;  // where the list must stand: 1 the top (the first skins), -1 anywhere
  };
  const Case cases[] = {{"Ember", 1.0f}, {"Eclipse", -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worn);
    prefs.SetInt("PrivacyAgree_SaveKey", 1);
    prefs.SetInt("Tutorial", 1);
    prefs.SetString("SkinsLogic.Save", std::string(R"([{"Name":"Ember","State":)") +
                                           (c.worn == std::string("Ember") ? "1" : "0") +
                                           R"(},{"Name":"Eclipse","State":)" +
                                           (c.worn == std::string("Eclipse") ? "1" : "2") + "}]");
    Open();
    Tap(Centre(Named(engine.Find("Menu UI"), "Skins")));
    Frame();  // the list is made in the screen's first frame
    auto* centring = engine.FindObjectOfType<ScrollCentering>();
    ASSERT_TRUE(centring);
    ASSERT_TRUE(centring->Target);
    EXPECT_EQ(centring->Target->GetComponent<SkinComponent>()->name, c.worn);
    const float opened = centring->Scroll->verticalNormalizedPosition();
    if (c.position >= 0) {
      EXPECT_FLOAT_EQ(opened, c.position);
    }
    const float h = centring->TargetHeight();
    EXPECT_TRUE(std::abs(h) < 1.0f || opened <= 0.0f || opened >= 1.0f)
        << "in the middle, or the list is at the end nearest to it (" << h << ")";
    EXPECT_LT(std::abs(h), 500.0f) << "on screen";
    Frames(90);
    EXPECT_FLOAT_EQ(centring->Scroll->verticalNormalizedPosition(), opened) << "and stays put";
    engine.UnloadAll();
  }
}

// A tapped skin comes to the middle whether it was above it or below.
TEST_F(SkinsScreen, ATappedSkinBelowTheMiddleScrollsUpIntoIt) {
  prefs.SetInt("PrivacyAgree_SaveKey", 1);
  prefs.SetInt("Tutorial", 1);
  Open();
  Tap(Centre(Named(engine.Find("Menu UI"), "Skins")));
  Frames(30);
  auto* centring = engine.FindObjectOfType<ScrollCentering>();
  ASSERT_TRUE(centring);
  // The lowest skin on screen, well below the middle.
  SkinComponent* low = nullptr;
  float before = 0;
  const platform::ui::Rect view =
      centring->Scroll->GetComponent<platform::ui::RectTransform>()->ScreenRect();
  for (SkinComponent* item : engine.FindObjectsOfType<SkinComponent>()) {
    centring->Target = item->gameObject();
    const float h = centring->TargetHeight();
    const glm::vec2 at = Centre(item->gameObject());
    if (h < before && at.y < view.y + view.height - 60) {
      low = item;
      before = h;
    }
  }
  ASSERT_TRUE(low);
  ASSERT_LT(before, -100.0f) << "the screen wants a skin well below the middle";
  Tap(Centre(low->gameObject()));
  Frames(240);
  EXPECT_EQ(centring->Target, low->gameObject());
  EXPECT_LT(std::abs(centring->TargetHeight()), 5.0f) << "in the middle, give or take a step";
}

}  // namespace

namespace {

// Scrolling the list picks the skin that comes into the middle band; that skin stands out,
// larger and brighter than the rest, as the menu's middle tile does.
TEST_F(SkinsScreen, ScrollingPreviewsTheSkinInTheMiddleBandWhichStandsOut) {
  prefs.SetInt("PrivacyAgree_SaveKey", 1);
  prefs.SetInt("Tutorial", 1);
  Open();
  Tap(Centre(Named(engine.Find("Menu UI"), "Skins")));
  Frames(240);
  auto* preview = engine.FindObjectOfType<SkinsPreviewAndButton>();
  ASSERT_TRUE(preview);
  const std::string before = preview->currentData.Name;
  // A slow drag upwards, finger held at the end so the list rests where it was left.
  platform::GameObject* list = Named(engine.Find("SkinsScreen"), "List");
  ASSERT_TRUE(list);
  const glm::vec2 from = Centre(list);
  Frame({{platform::PointerEvent::Type::Down, 0, from}});
  for (int k = 1; k <= 30; ++k)
    Frame({{platform::PointerEvent::Type::Move, 0, from - glm::vec2(0, 14.0f * k)}});
  Frames(5);
  Frame({{platform::PointerEvent::Type::Up, 0, from - glm::vec2(0, 420)}});
  Frames(120);
  EXPECT_NE(preview->currentData.Name, before) << "the scroll chose another skin";
  SkinComponent* chosen = nullptr;
  float largest = 0, others = 0;
  for (SkinComponent* item : engine.FindObjectsOfType<SkinComponent>()) {
    const float s = item->transform().localScale().x;
    if (item->name == preview->currentData.Name)
      chosen = item, largest = s;
    else
      others = std::max(others, s);
  }
  ASSERT_TRUE(chosen);
  EXPECT_GT(largest, others + 0.05f) << "the chosen skin is the largest";
}

}  // namespace
