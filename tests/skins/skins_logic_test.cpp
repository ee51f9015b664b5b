// The skins logic with its list items and preview: the price ladder, buying, choosing, the
// video unlock, the stored list, a damaged stored list, and the skin worn in the level.
#include "skins/skins_logic.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "../levelplay/game_scene_fixture.h"
#include "ads/reward_ads.h"
#include "ads/secondary_video_ads.h"
#include "core/log.h"
#include "economy/currency_manager.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/economy_setup.h"
#include "skins/skin_component.h"
#include "skins/skin_in_game.h"
#include "skins/skins_preview_and_button.h"
#include "ui/window.h"

namespace {

// Builds the skins part of the menu by hand and drives it as a player would: Choose() taps a list
// item, preview->OnClick() presses the action button, and State(), Coins() and the preference
// store show what came of it. Open() wires logic, items and preview around one catalog that they
// share, and Close() unloads them while the store stays, so Close() followed by Open() stands for
// a restart of the game. Further tests feed stored text straight to SkinsFromJson, without an
// engine. The last ones load a level and look at what the dot wears.
struct Skins : ::testing::Test {
  std::unique_ptr<platform::Engine> engine;
  platform::PreferenceStore prefs;
  // The logic keeps a pointer to this and writes the ladder's next price into it, so tests read
  // the price of a skin here after a purchase.
  GameConfig config;
  // Items by skin name. The objects belong to the engine, so these pointers are good only until
  // Close().
  std::map<std::string, SkinComponent*> items;
  SkinsPreviewAndButton* preview = nullptr;
  Window* notEnough = nullptr;
  platform::Animator* indicator = nullptr;

  // Members go in reverse order, which would destroy prefs before the engine that was given its
  // address. Closing first lets the engine go while the store is still alive.
  ~Skins() override { Close(); }
  // Each skin but Dot costs 500, a price no ladder step has, so a 500 seen in a test can only come
  // from the catalog and 100, 200 or 300 only from the ladder.
  static GameConfig Catalog() {
    GameConfig c;
    for (auto [name, price] :
         {std::pair{"Dot", 0}, {"A", 500}, {"B", 500}, {"C", 500}, {"V", 500}}) {
      SkinConfig s;
      s.Skin.Name = name;
      s.Skin.price = price;
      c.skinsParameters.skinConfigDataPack.push_back(s);
    }
    return c;
  }
  // Starts the menu's skins: logic, one list item per skin, the preview with its button.
  SkinsLogic& Open(int coins, std::vector<int> ladder = {100, 200, 300}) {
    // A fresh catalog on each opening drops the ladder prices that the previous run wrote into the
    // old one.
    config = Catalog();
    engine = std::make_unique<platform::Engine>();
    // The same store is handed to each new engine, which is how the skin list and the ladder step
    // reach the next run.
    engine->services().Set<platform::PreferenceStore>(&prefs);
    engine->BeginBatch();
    engine->CreateObject("Currency")->AddComponent<CurrencyManager>();
    platform::GameObject* adsObj = engine->CreateObject("RewardAds");
    adsObj->AddComponent<RewardAds>();
    adsObj->AddComponent<SecondaryVideoAds>()->TestAds = true;  // videos are watched at once
    auto* logic = engine->CreateObject("SkinsLogic")->AddComponent<SkinsLogic>();
    // The logic's fields are filled before EndBatch(), so it has its catalog, ladder and starting
    // list by the time the batch closes.
    logic->Config = &config;
    logic->PriceData = ladder;
    // Used when nothing is stored. The order matters too, since the list is stored in this order.
    logic->SkinsData = {{"Dot", SkinState::Current},
                        {"A", SkinState::Buy},
                        {"B", SkinState::Buy},
                        {"C", SkinState::Buy},
                        {"V", SkinState::Ads}};
    engine->EndBatch();
    // The store outlives a restart, so the balance is emptied first and Coins() starts at exactly
    // the number asked for, whatever an earlier run left.
    CurrencyManager::ClearCurrency(CurrencyType::Base);
    CurrencyManager::AddCurrency(CurrencyType::Base, coins);
    items.clear();
    for (const SkinConfig& c : config.skinsParameters.skinConfigDataPack) {
      engine->BeginBatch();
      platform::GameObject* go = engine->CreateObject("Item " + c.Skin.Name);
      auto* item = go->AddComponent<SkinComponent>();
      item->Frame =
          engine->CreateObject("Frame", &go->transform())->AddComponent<platform::ui::Image>();
      item->Coins =
          engine->CreateObject("Coins", &go->transform())->AddComponent<platform::ui::Text>();
      item->PriceParent = engine->CreateObject("Price", &go->transform());
      item->AdParent = engine->CreateObject("Ad", &go->transform());
      engine->EndBatch();
      // SetData comes after the batch, when the item already has its frame, price text and the two
      // parents it switches.
      item->SetData(c.Skin);
      items[c.Skin.Name] = item;
    }
    engine->BeginBatch();
    indicator = engine->CreateObject("New")->AddComponent<platform::Animator>();
    // Tests compare these names with currentState(), so they must match the ones the skins code
    // plays.
    indicator->AddState("Idle", 1);
    indicator->AddState("New Skin", 1);
    notEnough = engine->CreateObject("NotEnough")->AddComponent<Window>();
    // Starts closed, so finding it active later means that a press without enough coins opened it.
    notEnough->gameObject()->SetActive(false);
    platform::GameObject* p = engine->CreateObject("Preview");
    preview = p->AddComponent<SkinsPreviewAndButton>();
    preview->notEnoughWindow = notEnough;
    preview->btnFrame =
        engine->CreateObject("Frame", &p->transform())->AddComponent<platform::ui::Image>();
    preview->btnAction =
        engine->CreateObject("Action", &p->transform())->AddComponent<platform::ui::Image>();
    preview->cost = engine->CreateObject("Cost", &p->transform());
    preview->costText = preview->cost->AddComponent<platform::ui::Text>();
    preview->apply = engine->CreateObject("Apply", &p->transform());
    preview->choosen = engine->CreateObject("Chosen", &p->transform());
    preview->ads = engine->CreateObject("Ads", &p->transform());
    preview->newSkinAnimator = indicator;
    engine->EndBatch();
    engine->Frame(1.0 / 60);  // before the first frame: items announce themselves
    return *SkinsLogic::instance;
  }
  // Does nothing when no engine is open, so a test may close by itself and the destructor can
  // still call it again.
  void Close() {
    if (engine) engine->UnloadAll();
    engine.reset();
  }
  // Only selects the skin for the preview; buying or wearing takes a press of the button after it.
  // The name must be in the catalog, because operator[] would add a null item for any other.
  void Choose(const std::string& name) { items[name]->OnClick_Skin(); }
  // Reads the logic's own record and not what the item or the button shows.
  SkinState State(const std::string& name) {
    return SkinsLogic::instance->GetSaveState(name).State;
  }
  int Coins() { return CurrencyManager::GetCurrency(CurrencyType::Base); }
};

// With 350 coins the steps of 100 and 200 are paid, leaving 250 and then 50. The third step costs
// 300, so that press must take no coins and leave C locked.
TEST_F(Skins, TheLadderRaisesThePriceWithEveryPurchaseAndShortCoinsOpenTheNotEnoughWindow) {
  Open(350);
  EXPECT_EQ(items["A"]->Coins->text, "100");
  Choose("A");
  EXPECT_EQ(preview->btnState, SkinState::Buy);
  EXPECT_EQ(preview->costText->text, "100");
  preview->OnClick();
  EXPECT_EQ(Coins(), 250);
  // Buying also wears: A becomes the current skin at once, and Dot, worn until now, stays owned
  // but is no longer worn.
  EXPECT_EQ(State("A"), SkinState::Current);
  EXPECT_EQ(State("Dot"), SkinState::NotActive);
  EXPECT_EQ(items["B"]->Coins->text, "200") << "every locked skin shows the next price";
  Choose("B");
  preview->OnClick();
  EXPECT_EQ(Coins(), 50);
  Choose("C");
  EXPECT_FLOAT_EQ(items["C"]->Frame->color.a, 0.5f) << "a skin the coins do not reach is faded";
  EXPECT_FLOAT_EQ(preview->btnAction->color.a, 0.5f);
  preview->OnClick();
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(State("C"), SkinState::Buy);
  EXPECT_TRUE(notEnough->gameObject()->activeSelf());
}

TEST_F(Skins, AnExhaustedLadderKeepsItsLastPriceUntilTheGameRestarts) {
  Open(1000);
  for (const char* s : {"A", "B", "C"}) {
    Choose(s);
    preview->OnClick();
  }
  EXPECT_EQ(Coins(), 1000 - 100 - 200 - 300);
  // Entry 4 is V, which was never bought. Its catalog price of 500 was overwritten by the ladder,
  // and the third purchase found no fourth step to write.
  EXPECT_EQ(config.skinsParameters.skinConfigDataPack[4].Skin.price, 300) << "the last price holds";
  // The stored number is the index of the next step. After three purchases it is 3, one past the
  // end of the three-step ladder.
  EXPECT_EQ(prefs.GetInt("SkinsLogic.Price"), 3);
  Close();
  Open(1000);
  EXPECT_EQ(State("C"), SkinState::Current) << "kept";
  EXPECT_EQ(SkinsLogic::instance->currentPriceIndex, 3);
  EXPECT_EQ(config.skinsParameters.skinConfigDataPack[4].Skin.price, 500)
      << "the catalog's own price";
}

TEST_F(Skins, WearingAnOwnedSkinMakesItTheOnlyWornOneAndTheButtonSaysChosen) {
  // In the stored text 0 is owned but not worn, 1 is worn, 2 is sold for coins and 3 is unlocked
  // by a video.
  prefs.SetString("SkinsLogic.Save",
                  R"([{"Name":"Dot","State":1},{"Name":"A","State":0},{"Name":"B","State":0}])");
  // No coins at all: wearing an owned skin goes through the same button but must cost nothing.
  Open(0);
  Choose("A");
  EXPECT_EQ(preview->btnState, SkinState::NotActive);
  EXPECT_TRUE(preview->apply->activeSelf());
  preview->OnClick();
  EXPECT_EQ(State("A"), SkinState::Current);
  EXPECT_EQ(State("Dot"), SkinState::NotActive);
  EXPECT_EQ(State("B"), SkinState::NotActive);
  EXPECT_EQ(preview->btnState, SkinState::Current);
  EXPECT_TRUE(preview->choosen->activeSelf());
  EXPECT_FALSE(preview->apply->activeSelf());
  EXPECT_FLOAT_EQ(preview->btnFrame->color.a, 0.0f);
  EXPECT_EQ(SkinsLogic::instance->GetCurrentSkin().Name, "A");
}

// A stored skin the catalog does not have (from another version of the game) neither takes the
// worn skin away nor is changed by wearing another.
TEST_F(Skins, AStoredSkinTheCatalogLacksIsKeptAndInert) {
  // Gone and A are both stored as worn. Only A is in the catalog, so it counts as the worn skin
  // although Gone comes first.
  prefs.SetString("SkinsLogic.Save",
                  R"([{"Name":"Gone","State":1},{"Name":"Dot","State":0},{"Name":"A","State":1}])");
  Open(0);
  EXPECT_EQ(SkinsLogic::instance->GetCurrentSkin().Name, "A");
  EXPECT_EQ(State("A"), SkinState::Current);
  Choose("Dot");
  preview->OnClick();
  EXPECT_EQ(State("Dot"), SkinState::Current);
  EXPECT_EQ(State("A"), SkinState::NotActive);
  Close();
  const std::string saved = prefs.GetString("SkinsLogic.Save");
  // rfind at position 0 matches only the start of the text, so this compares the first two entries
  // and leaves the rest open. Gone still has state 1 beside the newly worn Dot.
  EXPECT_EQ(saved.rfind(R"([{"Name":"Gone","State":1},{"Name":"Dot","State":1},)", 0), 0u) << saved;
}

TEST_F(Skins, TheVideoUnlocksAndWearsTheSkinInThePreview) {
  Open(0);
  Choose("V");
  EXPECT_EQ(preview->btnState, SkinState::Ads);
  EXPECT_TRUE(preview->ads->activeSelf());
  preview->OnClick();  // the video is watched at once here
  EXPECT_EQ(State("V"), SkinState::Current);
  EXPECT_EQ(State("Dot"), SkinState::NotActive);
  EXPECT_FALSE(items["V"]->AdParent->activeSelf());
}

TEST_F(Skins, TheStoredListIsACompactJsonArrayInListOrder) {
  Open(150);
  Choose("A");
  preview->OnClick();
  // The whole text is compared, so a space or another order would fail. After A is bought, Dot has
  // 0 and A has 1, while B and C stay at 2 and V at 3.
  EXPECT_EQ(
      prefs.GetString("SkinsLogic.Save"),
      R"([{"Name":"Dot","State":0},{"Name":"A","State":1},{"Name":"B","State":2},{"Name":"C","State":2},{"Name":"V","State":3}])");
}

// The price itself is enough: the sign lights at exactly the price, and buying with exactly the
// price leaves nothing.
TEST_F(Skins, TheIndicatorPlaysWhenALockedSkinIsAffordable) {
  // Nothing is bought in these rounds, so the first step of 100 stays the price although the store
  // is shared. 99 is one coin short.
  for (auto [coins, state] : {std::pair{150, "New Skin"}, {100, "New Skin"}, {99, "Idle"}}) {
    SCOPED_TRACE(coins);
    Open(coins);
    EXPECT_EQ(indicator->currentState(), state);
    // Open() replaces the engine without unloading the old one, so each round closes its own.
    Close();
  }
  Open(100);
  Choose("A");
  preview->OnClick();
  EXPECT_EQ(State("A"), SkinState::Current);
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(notEnough->gameObject()->activeSelf());
}

// Rows are compared as whole lists, order included. Stored entries come first and skins missing
// from the text follow: with only A stored as worn, Dot is added as owned, since its authored worn
// state would make two worn skins, and V is added as authored. State 7 and state "x" fall back to
// the authored Buy and Ads.
TEST(SkinsSave, ADamagedOrHandEditedListGivesSoundStatesAndKeepsTheRest) {
  const std::vector<SaveStruct> authored = {
      {"Dot", SkinState::Current}, {"A", SkinState::Buy}, {"V", SkinState::Ads}};
  struct Case {
    const char* name;
    const char* text;
    std::vector<SaveStruct> expected;
  } cases[] = {
      {"empty", "", authored},
      {"not JSON", "{[", authored},
      {"not a list", R"({"Name":"A"})", authored},
      {"extra members are ignored",
       R"([{"Name":"Dot","State":0,"x":1},{"Name":"A","State":1},{"Name":"V","State":3}])",
       {{"Dot", SkinState::NotActive}, {"A", SkinState::Current}, {"V", SkinState::Ads}}},
      {"a bad state takes the starting one",
       R"([{"Name":"Dot","State":1},{"Name":"A","State":7},{"Name":"V","State":"x"}])", authored},
      {"a lost skin starts as authored, not owned",
       R"([{"Name":"A","State":1}])",
       {{"A", SkinState::Current}, {"Dot", SkinState::NotActive}, {"V", SkinState::Ads}}},
      {"two worn keep the first",
       R"([{"Name":"Dot","State":1},{"Name":"A","State":1},{"Name":"V","State":3}])",
       {{"Dot", SkinState::Current}, {"A", SkinState::NotActive}, {"V", SkinState::Ads}}},
      {"an unknown worn skin is kept and leaves the worn one worn",
       R"([{"Name":"Gone","State":1},{"Name":"Dot","State":1},{"Name":"A","State":0},{"Name":"V","State":3}])",
       {{"Gone", SkinState::Current},
        {"Dot", SkinState::Current},
        {"A", SkinState::NotActive},
        {"V", SkinState::Ads}}},
      {"a repeated name keeps the first",
       R"([{"Name":"Dot","State":1},{"Name":"Dot","State":0},{"Name":"A","State":2},{"Name":"V","State":3}])",
       authored},
  };
  for (const Case& c : cases) EXPECT_EQ(SkinsFromJson(c.text, authored), c.expected) << c.name;
}

// A stored list nested 80,000 deep is a bad value like any other: the starting skins, and a
// line that names the key.
TEST(SkinsSave, ADeeplyNestedListIsRefusedNamingTheKey) {
  const std::vector<SaveStruct> authored = {{"Dot", SkinState::Current}, {"A", SkinState::Buy}};
  std::vector<std::string> warnings;
  auto previous = core::Log::SetSink([&](core::LogLevel level, std::string_view line) {
    if (level == core::LogLevel::Warning) warnings.emplace_back(line);
  });
  // The brackets balance, so the text is well-formed JSON and depth is the only reason to refuse
  // it.
  const std::string deep = std::string(80000, '[') + std::string(80000, ']');
  const auto skins = SkinsFromJson(deep, authored);
  // The sink writes to a local vector, so the old one is put back before any assertion can leave
  // the test.
  core::Log::SetSink(previous);
  EXPECT_EQ(skins, authored);
  ASSERT_EQ(warnings.size(), 1u);
  // Bytes count from 0: the brackets at 0 to 63 open 64 levels, and the one at byte 64 would open
  // the 65th.
  EXPECT_EQ(warnings[0].rfind("SkinsLogic.Save: invalid JSON at byte 64: nested deeper than 64", 0),
            0u)
      << warnings[0];
}

// The level scene dresses the dot with the worn skin.
using SkinInLevel = GameSceneFixture;

TEST_F(SkinInLevel, TheWornSkinIsOnTheDotAtHalfItsScaleAndThePlainLookIsOff) {
  // Stored before Load(), so that the level already finds Mint worn when it starts.
  prefs.SetString("SkinsLogic.Save", R"([{"Name":"Ember","State":0},{"Name":"Mint","State":1}])");
  Load(Square());
  Frame();
  auto* skin = engine.FindObjectOfType<SkinInGame>();
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->Worn(), "Mint");
  platform::Transform* look = nullptr;
  for (platform::Transform* c : skin->PlayerVisualParent->children())
    if (c->gameObject()->name() == "Skin Mint") look = c;
  ASSERT_TRUE(look);
  EXPECT_FLOAT_EQ(look->localScale().x, 2.0f * 0.5f) << "the template's scale, halved";
  for (platform::Component* plain : skin->PlainLook) EXPECT_FALSE(plain->enabled());
  EXPECT_EQ(Count("\"action\":\"worn\",\"name\":\"Mint\""), 1);
}

TEST_F(SkinInLevel, WithNoWornSkinStoredTheStartingOneIsWorn) {
  Load(Square());
  Frame();
  auto* skin = engine.FindObjectOfType<SkinInGame>();
  ASSERT_TRUE(skin);
  // Taken from the game's own starting list and not written as a name here. It relies on the first
  // entry being the worn one.
  EXPECT_EQ(skin->Worn(), scenes::StartingSkins().front().Name);
}

}  // namespace
