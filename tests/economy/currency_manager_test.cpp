/*
 * Exercises the coin balances from start to unload: loading from preferences, adding and taking,
 * telling listeners, and showing the numbers on panels. The fixture registers the preference store
 * as a service before a manager is created, and Start and Panel then build the objects. Balances
 * and listener lists are reached through static members, so a listener added by a test has to be
 * removed by it.
 */
#include "economy/currency_manager.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "economy/coins_panel.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui/text.h"

namespace {

struct Coins : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  Coins() { engine.services().Set<platform::PreferenceStore>(&prefs); }
  ~Coins() override {
    // Unloading comes first because a manager's end still writes balances to the store; the
    // service is withdrawn afterwards, before prefs is destroyed.
    engine.UnloadAll();
    engine.services().Set<platform::PreferenceStore>(nullptr);
  }
  CurrencyManager& Start() {
    engine.CreateObject("CurrencyManager")->AddComponent<CurrencyManager>();
    return *CurrencyManager::instance;
  }
  CoinsPanel* Panel(bool custom = false) {
    engine.BeginBatch();
    platform::GameObject* go = engine.CreateObject("Panel");
    auto* p = go->AddComponent<CoinsPanel>();
    p->Custom = custom;
    // Slots follow the currency types, and the empty middle slot checks that a panel copes with a
    // type it has no text for.
    p->CurrencyTexts = {
        engine.CreateObject("Base", &go->transform())->AddComponent<platform::ui::Text>(), nullptr,
        engine.CreateObject("Run", &go->transform())->AddComponent<platform::ui::Text>()};
    engine.EndBatch();
    return p;
  }
};

TEST_F(Coins, FirstStartIsZeroAndPanelsShowTheBalanceAsItChanges) {
  Start();
  CoinsPanel* early = Panel();
  EXPECT_EQ(early->CurrencyTexts[0]->text, "0");
  int added = 0;
  const auto id = CurrencyManager::Add.Add([&](CurrencyType, int v) { added += v; });
  CurrencyManager::AddCurrency(CurrencyType::Base, 7);
  CurrencyManager::AddCurrency(CurrencyType::Temporary, 7);
  CurrencyManager::Add.Remove(id);
  EXPECT_EQ(added, 14);
  EXPECT_EQ(early->CurrencyTexts[0]->text, "7");
  EXPECT_EQ(early->CurrencyTexts[2]->text, "7");
  CoinsPanel* late = Panel();
  EXPECT_EQ(late->CurrencyTexts[0]->text, "7") << "a panel made after the coins shows them at once";
  CoinsPanel* custom = Panel(true);
  CurrencyManager::AddCurrency(CurrencyType::Base, 1);
  EXPECT_EQ(late->CurrencyTexts[0]->text, "8");
  EXPECT_EQ(custom->CurrencyTexts[0]->text, "7") << "a custom panel shows the balance once";
  EXPECT_EQ(prefs.GetInt("CurrencyValues.Base"), 8) << "stored as it changes";
}

TEST_F(Coins, TakingMoreThanTheBalanceChangesNothingAndOutOfRangeTypesAreIgnored) {
  Start();
  CurrencyManager::AddCurrency(CurrencyType::Base, 9);
  int taken = 0;
  const auto id = CurrencyManager::Dec.Add([&](CurrencyType, int v) { taken += v; });
  // A request above the balance is refused whole: 10 from 9 leaves 9 and Dec is not raised. Taking
  // 4 afterwards gives 5.
  CurrencyManager::DecCurrency(CurrencyType::Base, 10);
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Base), 9);
  EXPECT_EQ(taken, 0);
  CurrencyManager::DecCurrency(CurrencyType::Base, 4);
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Base), 5);
  EXPECT_EQ(taken, 4);
  CurrencyManager::Dec.Remove(id);
  // GetCurrency answers -1 for a type outside the range, which sets it apart from an empty balance
  // of 0.
  const auto outside = static_cast<CurrencyType>(3);
  CurrencyManager::AddCurrency(outside, 5);
  EXPECT_EQ(CurrencyManager::GetCurrency(outside), -1);
  CurrencyManager::ClearCurrency(CurrencyType::Base);
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Base), 0);
}

TEST_F(Coins, StoredBalancesLoadAndDamagedOnesAreResetWithALogLine) {
  prefs.SetInt("CurrencyValues.Base", 120);
  prefs.SetInt("CurrencyValues.Extra", -40);
  std::vector<std::string> log;
  auto saved = core::Log::SetSink([&](core::LogLevel, std::string_view l) { log.emplace_back(l); });
  Start();
  // Restored right after the start, before an assertion can end the test with the sink still
  // writing to the local log.
  core::Log::SetSink(saved);
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Base), 120);
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Extra), 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("CurrencyValues.Extra"), std::string::npos) << log[0];
  // A later copy removes itself; the first one's end stores and clears the run's coins.
  engine.CreateObject("Copy")->AddComponent<CurrencyManager>();
  CurrencyManager::AddCurrency(CurrencyType::Temporary, 3);
  engine.UnloadAll();
  // Reading still works with the manager gone; the unload cleared Temporary while Base kept its
  // stored 120.
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Temporary), 0);
  EXPECT_EQ(prefs.GetInt("CurrencyValues.Base"), 120);
}

}  // namespace
