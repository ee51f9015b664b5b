/*
 * Drives a regenerating energy pool and its on-screen display through a small engine, with a clock
 * moved by hand in place of real time. Open builds a new engine around the preference store and
 * device that the fixture keeps, so Close followed by Open acts as a restart of the game with its
 * saved values intact. Tests spend or grant energy, step time with Seconds, then compare the
 * stock, the seconds until full, the display's texts and the stored values. The ui pointer and the
 * reference from Open belong to the current engine and must not be used after Close.
 */
#include "economy/energy_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>

#include "core/log.h"
#include "economy/energy_ui.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui/text.h"
#include "scenes/economy_setup.h"

namespace {

using namespace std::chrono_literals;

// One energy pool of 5 units, 60 s each, on a device clock the test moves. Each frame is one
// second of real time.
struct Energy : ::testing::Test {
  std::unique_ptr<platform::Engine> engine;
  platform::PreferenceStore prefs;
  platform::Device device;
  platform::UtcTime now = platform::Device::ParseUtc("2026-03-01T10:00:00Z").value();
  EnergyUI* ui = nullptr;
  std::vector<std::string> log;
  core::Log::Sink savedSink;

  Energy() {
    // The lambda reads now at each call, so changing the member is enough to change what the
    // device reports.
    device.SetClock([this] { return now; });
    savedSink =
        core::Log::SetSink([this](core::LogLevel, std::string_view l) { log.emplace_back(l); });
  }
  ~Energy() override {
    // The engine is given raw pointers to prefs and device but is declared before them, so it
    // would be destroyed after them; closing it here ends it first. The sink is put back last, so
    // lines logged during the unloading still reach a live log.
    Close();
    core::Log::SetSink(savedSink);
  }
  // Starts the game: the pool and a display with its texts.
  EnergyManager& Open(bool endless = false) {
    engine = std::make_unique<platform::Engine>();
    engine->services().Set<platform::PreferenceStore>(&prefs);
    engine->services().Set<platform::Device>(&device);
    engine->BeginBatch();
    auto* e = engine->CreateObject("EnergyManager")->AddComponent<EnergyManager>();
    e->EnergyMaximum = 5;
    e->RestoreTime = 60;
    e->EndlessMode = endless;
    scenes::ConnectEnergy(*e);
    engine->EndBatch();
    engine->BeginBatch();
    platform::GameObject* display = engine->CreateObject("EnergyUI");
    ui = display->AddComponent<EnergyUI>();
    ui->EnergyText =
        engine->CreateObject("Stock", &display->transform())->AddComponent<platform::ui::Text>();
    ui->TimeText =
        engine->CreateObject("Time", &display->transform())->AddComponent<platform::ui::Text>();
    ui->TimeIcon = engine->CreateObject("Icon", &display->transform());
    scenes::ConnectEnergyDisplay(*ui);
    engine->EndBatch();
    engine->Frame(0.0);  // before the first frame the display hooks are attached
    return *EnergyManager::instance;
  }
  void Close() {
    // The check lets the destructor call this after a test has already closed the game.
    if (engine) engine->UnloadAll();
    engine.reset();
  }
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the frame, so code run in that frame already sees the new second.
      now += 1s;
      engine->Frame(1.0);
    }
  }
  bool TimerShown() const { return ui->TimeText->gameObject()->activeSelf(); }
  int UntilFull(const EnergyManager& e) const { return e._MaxTime - e._Time; }
};

TEST_F(Energy, FirstStartIsFullWithTheClockStillAndTheDateStored) {
  EnergyManager& e = Open();
  EXPECT_EQ(e.GetEnergy(), 5);
  EXPECT_EQ(e._Time, 0);
  EXPECT_EQ(e._MaxTime, 0);
  EXPECT_EQ(prefs.GetString("EnergyManager.DateTime"), "2026-03-01T10:00:00Z");
  EXPECT_EQ(ui->EnergyText->text, "5");
  EXPECT_FALSE(TimerShown());
}

TEST_F(Energy, OneLossComesBackAfterOnePeriodShownAsMinutesAndSeconds) {
  EnergyManager& e = Open();
  e.DecrementEnergy(1);
  EXPECT_EQ(e.GetEnergy(), 4);
  EXPECT_EQ(UntilFull(e), 60);
  EXPECT_EQ(ui->EnergyText->text, "4");
  EXPECT_TRUE(TimerShown());
  EXPECT_EQ(ui->TimeText->text, "01:00");
  Seconds(59);
  EXPECT_EQ(e.GetEnergy(), 4);
  EXPECT_EQ(ui->TimeText->text, "00:01");
  Seconds(1);
  EXPECT_EQ(e.GetEnergy(), 5);
  EXPECT_EQ(e._MaxTime, 0);
  EXPECT_FALSE(TimerShown());
}

TEST_F(Energy, ThreeLossesReturnOneUnitPerPeriod) {
  EnergyManager& e = Open();
  for (int i = 0; i < 3; ++i) e.DecrementEnergy(1);
  // Three missing units at 60 s each make 180 s.
  EXPECT_EQ(UntilFull(e), 180);
  Seconds(59);
  EXPECT_EQ(e.GetEnergy(), 2);
  Seconds(1);
  EXPECT_EQ(e.GetEnergy(), 3);
  Seconds(60);
  EXPECT_EQ(e.GetEnergy(), 4);
  Seconds(60);
  EXPECT_EQ(e.GetEnergy(), 5);
  EXPECT_EQ(UntilFull(e), 0);
}

TEST_F(Energy, ClosedGameRegeneratesFromTheStoredDate) {
  Open().DecrementEnergy(1);
  Close();
  // Each start counts its first second at once: the regeneration's first pass runs before it waits.
  EXPECT_EQ(Open().GetEnergy(), 4) << "reopened within the same second";
  // 60 s were left at closing, and the first pass after reopening takes one of them.
  EXPECT_EQ(UntilFull(*EnergyManager::instance), 59);
  EnergyManager::instance->DecrementEnergy(1);  // two missing: 119 s until full
  Close();
  now += 89s;  // one and a half periods
  EnergyManager& e = Open();
  EXPECT_EQ(e.GetEnergy(), 4);
  // 119 s were left, 89 passed while closed and the first pass takes one more, which leaves 29.
  // That is less than one period, so one unit is still missing and the stock is 4.
  EXPECT_EQ(UntilFull(e), 29);
  Seconds(29);
  EXPECT_EQ(e.GetEnergy(), 5);
}

TEST_F(Energy, AClockMovedBackCountsAsTimePassed) {
  Open().DecrementEnergy(3);
  Close();
  // Three missing units need 180 s, and an hour is far more than that once its direction is
  // ignored.
  now -= 1h;
  EXPECT_EQ(Open().GetEnergy(), 5);
}

TEST_F(Energy, EndlessModeShowsInfinityHidesTheTimerAndCostsNothing) {
  EnergyManager& e = Open(true);
  e.DecrementEnergy(1);
  EXPECT_EQ(e.GetEnergy(), 5);
  // The infinity sign is spelled as its UTF-8 bytes, so the comparison does not depend on the
  // encoding of this source file.
  EXPECT_EQ(ui->EnergyText->text, "\xE2\x88\x9E");
  EXPECT_FALSE(TimerShown());
  EXPECT_EQ(e.GetAllRemainTime(), std::numeric_limits<float>::infinity());
}

TEST_F(Energy, SpendingMoreThanTheStockChangesNothingAndTheVideoMovesTheClock) {
  EnergyManager& e = Open();
  e.DecrementEnergy(6);
  EXPECT_EQ(e.GetEnergy(), 5);
  e.DecrementEnergy(4);
  EXPECT_EQ(UntilFull(e), 240);
  // One unit plus two makes 3, and the two granted periods take 120 s off the 240 s that were
  // left.
  e.IncrementEnergyButton(2);
  EXPECT_EQ(e.GetEnergy(), 3);
  EXPECT_EQ(UntilFull(e), 120) << "the clock moves on by the granted periods";
  EXPECT_EQ(e.GetRemainTime(), 0);
  // 3 plus 5 would be 8, so this also checks that a grant stops at the maximum.
  e.RestoreByAds();  // deltaEnergy 5: full, clock reset
  EXPECT_EQ(e.GetEnergy(), 5);
  EXPECT_EQ(UntilFull(e), 0);
}

TEST(EnergyText, ShowsMinutesAndSecondsWithoutHours) {
  // 3725 s is 1 h 2 min 5 s; the hour is dropped, not folded into the minutes as 62:05.
  EXPECT_EQ(EnergyUI::FormatTime(3725), "02:05");
  EXPECT_EQ(EnergyUI::FormatTime(59), "00:59");
  EXPECT_EQ(EnergyUI::FormatTime(0), "00:00");
}

TEST_F(Energy, DamagedStoredValuesGiveASoundStockAndSayWhich) {
  // The date in the last three cases equals now, so no time has passed there. The expected seconds
  // include the first pass: 120 becomes 119 in the first case, and in the last a stock of 2 lacks
  // three units, so 180 becomes 179 whatever clock was stored.
  struct Case {
    const char* name;
    int energy, time, maxTime;
    const char* date;
    int expectEnergy, expectUntilFull;
  } cases[] = {
      {"unreadable date keeps the stock", 3, 0, 120, "yesterday", 3, 119},
      {"negative stock", -4, 0, 0, "2026-03-01T10:00:00Z", 5, 0},
      {"stock above the maximum", 99, 0, 0, "2026-03-01T10:00:00Z", 5, 0},
      {"clock that cannot be", 2, -50, 1000000, "2026-03-01T10:00:00Z", 2, 179},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store outlives each Close, so it is emptied here, after the previous case has shut down,
    // to keep that case's values out of this one.
    prefs.DeleteAll();
    log.clear();
    prefs.SetInt("EnergyManager._Energy", c.energy);
    prefs.SetInt("EnergyManager._Time", c.time);
    prefs.SetInt("EnergyManager._MaxTime", c.maxTime);
    prefs.SetString("EnergyManager.DateTime", c.date);
    EnergyManager& e = Open();
    EXPECT_EQ(e.GetEnergy(), c.expectEnergy);
    EXPECT_EQ(UntilFull(e), c.expectUntilFull);
    bool named = false;
    for (const auto& l : log) named |= l.find("EnergyManager") != std::string::npos;
    EXPECT_TRUE(named) << "a log line names what was mended";
    Close();
  }
}

TEST_F(Energy, ALaterCopyRemovesItselfWithoutTouchingTheStock) {
  EnergyManager& e = Open();
  e.DecrementEnergy(2);
  engine->BeginBatch();
  auto* copy = engine->CreateObject("Copy")->AddComponent<EnergyManager>();
  // A maximum unlike the first pool's 5 would make it show if the copy filled or saved the stock;
  // the stored value must stay at 5 - 2 = 3.
  copy->EnergyMaximum = 9;
  engine->EndBatch();
  engine->Frame(1.0);
  EXPECT_EQ(EnergyManager::instance.get(), &e);
  EXPECT_EQ(engine->Find("Copy"), nullptr);
  EXPECT_EQ(prefs.GetInt("EnergyManager._Energy"), 3);
}

}  // namespace
