#include "levels/pellmar_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "levels/level_catalog_loader.h"
#include "levels/level_curve_template.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace {

LevelParams Level(const std::string& name, int anchors) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < anchors; ++i)
    pts.emplace_back(static_cast<float>(i), static_cast<float>(i * i));
  LevelParams p;
  p.Name = name;
  p.Curve = LevelCurveTemplate::Make(name, pts);
  return p;
}

// A curve template authored in code rather than read from a file.
LevelParams HandBuilt(const std::string& name, int anchors) {
  LevelParams p;
  p.Name = name;
  p.Curve.name = name;
  p.Curve.build = [anchors](platform::Engine& e, platform::Transform* parent) {
    auto* root = e.CreateObject("hand", parent);
    auto* curve = root->AddComponent<BezierCurve>();
    for (int i = 0; i < anchors; ++i) {
      auto* point = e.CreateObject("p", &root->transform())->AddComponent<BezierPoint>();
      point->SetPosition({static_cast<float>(i), 0, 0});
      point->SetCurve(curve);
    }
    return root;
  };
  return p;
}

std::vector<std::string> Names(const PellmarLevel& c) {
  std::vector<std::string> out;
  for (const auto& l : c.GetLevels()) out.push_back(l.Name);
  return out;
}

// One application start: an engine, the store, the catalog from authored data.
struct Start {
  platform::Engine engine;
  PellmarLevel* catalog = nullptr;
  Start(platform::PreferenceStore* prefs, std::vector<LevelParams> levels,
        std::vector<std::string> order = {}, bool orderEnabled = false, bool sort = true) {
    engine.services().Set<platform::PreferenceStore>(prefs);
    engine.RegisterScene("Menu", [](platform::Scene&) {});
    engine.LoadScene("Menu");
    engine.BeginBatch();
    auto* go = engine.CreateObject("catalog");
    auto* lo = go->AddComponent<LevelsOrder>();
    lo->SetOrder(std::move(order));
    lo->isEnabled = orderEnabled;
    catalog = go->AddComponent<PellmarLevel>();
    catalog->Levels = std::move(levels);
    catalog->LevelsOrderManager = lo;
    catalog->SortWithPointCount = sort;
    engine.EndBatch();
  }
  ~Start() { engine.services().Set<platform::PreferenceStore>(nullptr); }
};

}  // namespace

TEST(PellmarLevelTest, CreationOrdersTheLevels) {
  platform::PreferenceStore prefs;
  const std::vector<LevelParams> authored = {Level("A", 6), Level("B", 3), Level("C", 5),
                                             Level("D", 3), HandBuilt("E", 4)};
  {
    // Fewest anchors first; equal counts keep the authored order; code-built curves count too.
    Start s(&prefs, authored);
    EXPECT_EQ(Names(*s.catalog), (std::vector<std::string>{"B", "D", "E", "C", "A"}));
  }
  {
    // The same authored data gives the same order on the next start (stars are stored by index).
    Start s(&prefs, authored);
    EXPECT_EQ(Names(*s.catalog), (std::vector<std::string>{"B", "D", "E", "C", "A"}));
  }
  {
    // An enabled order list wins over the sort; a name no level has adds nothing, and the
    // level it does not name is gone.
    Start s(&prefs, authored, {"C", "A", "Nope", "E", "B"}, true);
    EXPECT_EQ(Names(*s.catalog), (std::vector<std::string>{"C", "A", "E", "B"}));
  }
  {
    // Names compare exactly; a name listed twice adds its level twice.
    Start s(&prefs, authored, {"a", "A", "A", "B", "C"}, true);
    EXPECT_EQ(Names(*s.catalog), (std::vector<std::string>{"A", "A", "B", "C"}));
  }
  {
    // An order of the wrong length keeps the authored order rather than shifting every index.
    Start s(&prefs, authored, {"C", "A"}, true);
    EXPECT_EQ(Names(*s.catalog), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  }
  {
    Start off(&prefs, authored, {"C", "A", "B", "D", "E"}, false, false);
    EXPECT_EQ(Names(*off.catalog), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  }
}

TEST(PellmarLevelTest, StarsOnlyGrowAndSurviveARestart) {
  const auto path = std::filesystem::temp_directory_path() / "lumivo_catalog_prefs.sqlite";
  std::filesystem::remove(path);
  const std::vector<LevelParams> authored = {Level("A", 3), Level("B", 4), Level("C", 5)};
  {
    auto prefs = platform::PreferenceStore::Open(path.string());
    int writes = 0;
    prefs->SetWriteObserver([&](const platform::PreferenceWrite&) { ++writes; });
    Start s(prefs.get(), authored);
    // A fresh installation.
    EXPECT_EQ(PellmarLevel::GetCompleteLevels(), 0);
    EXPECT_FALSE(PellmarLevel::GetFinishGame());
    s.catalog->SetProgress(1, 3);
    EXPECT_EQ(prefs->GetInt("PellmarLevel.Progress.1"), 3);
    EXPECT_EQ(writes, 1);
    s.catalog->SetProgress(1, 2);
    s.catalog->SetProgress(1, 3);
    EXPECT_EQ(writes, 1) << "a lower or equal result writes nothing";
    EXPECT_EQ(s.catalog->GetProgress(1), 3);
    s.catalog->SetProgress(0, 1);
    EXPECT_EQ(s.catalog->GetLevelParams(0).Stars, 1);
    EXPECT_EQ(PellmarLevel::GetCompleteLevels(), 2);
    EXPECT_FALSE(PellmarLevel::GetFinishGame());
    s.catalog->SetProgress(7, 3);  // no such level: nothing happens
    prefs->SetWriteObserver(nullptr);
  }
  {
    auto prefs = platform::PreferenceStore::Open(path.string());
    Start s(prefs.get(), authored);
    EXPECT_EQ(s.catalog->GetProgress(0), 1);
    EXPECT_EQ(s.catalog->GetProgress(1), 3);
    EXPECT_EQ(s.catalog->GetProgress(std::string("B")), 3);
    EXPECT_EQ(s.catalog->GetProgress(std::string("Nope")), -1);
    s.catalog->SetProgress(2, 2);
    EXPECT_TRUE(PellmarLevel::GetFinishGame());
    // Deleting the store leaves the stars in memory until the next start.
    prefs->DeleteAll();
    EXPECT_EQ(s.catalog->GetProgress(1), 3);
  }
  std::filesystem::remove(path);
}

TEST(PellmarLevelTest, OneCatalogForTheWholeApplication) {
  EXPECT_EQ(PellmarLevel::GetCompleteLevels(), 0) << "no catalog";
  EXPECT_FALSE(PellmarLevel::GetFinishGame());
  platform::PreferenceStore prefs;
  {
    // An existing empty catalog has finished the game.
    Start empty(&prefs, {});
    EXPECT_TRUE(PellmarLevel::GetFinishGame());
  }
  Start s(&prefs, {Level("A", 5), Level("B", 3)});
  s.catalog->SetProgress(0, 2);
  platform::Ref<PellmarLevel> first = s.catalog;

  // The scene that holds the catalog loads again: its copy removes itself, the first stays.
  s.engine.RegisterScene("Game", [](platform::Scene&) {});
  s.engine.LoadScene("Game");
  PellmarLevel* again = LevelCatalogLoader::CreateCatalog(s.engine, {{Level("X", 3)}, {}, false});
  s.engine.Frame(1.0 / 60);
  s.engine.Frame(1.0 / 60);
  EXPECT_EQ(again, first.get());
  ASSERT_TRUE(first);
  EXPECT_EQ(s.engine.FindObjectsOfType<PellmarLevel>(true).size(), 1u);
  EXPECT_EQ(PellmarLevel::instance.get(), first.get());
  EXPECT_EQ(Names(*first), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(first->GetProgress(0), 2);
}

TEST(PellmarLevelTest, CurveTemplateBuildsTheClosedLevelCurve) {
  platform::Engine engine;
  engine.RegisterScene("Game", [](platform::Scene&) {});
  engine.LoadScene("Game");
  LevelParams p = Level("A", 4);
  LevelParams copy = p;  // records are copied by value, the curve with them
  platform::GameObject* go = engine.Instantiate(copy.Curve);
  ASSERT_NE(go, nullptr);
  auto* curve = go->GetComponent<BezierCurve>();
  ASSERT_NE(curve, nullptr);
  EXPECT_TRUE(curve->close());
  ASSERT_EQ(curve->pointCount(), 4);
  EXPECT_EQ(curve->GetAnchorPoints()[3]->position(), glm::vec3(3, 9, 0));
  EXPECT_EQ(curve->GetAnchorPoints()[3]->curve(), curve);
}

// The shipped catalog puts the authored order in force: every level keeps its place.
TEST(PellmarLevelTest, ShippedCatalogFollowsItsOrderFile) {
  const std::string folder = std::string(LUMIVO_SOURCE_DIR) + "/assets/levels/main";
  MainLevelFiles files =
      LevelCatalogLoader::LoadMainLevels(folder, {[](const std::string&) { return true; }});
  ASSERT_TRUE(files.OrderEnabled);
  const std::vector<std::string> order = files.Order;
  const std::size_t count = files.Levels.size();
  platform::PreferenceStore prefs;
  platform::Engine engine;
  engine.services().Set<platform::PreferenceStore>(&prefs);
  engine.RegisterScene("Menu", [](platform::Scene&) {});
  engine.LoadScene("Menu");
  PellmarLevel* catalog = LevelCatalogLoader::CreateCatalog(engine, std::move(files));
  engine.services().Set<platform::PreferenceStore>(nullptr);
  ASSERT_NE(catalog, nullptr);
  EXPECT_EQ(static_cast<std::size_t>(catalog->GetLevelCount()), count);
  EXPECT_EQ(Names(*catalog), order);
}

namespace {

// A broken level file keeps its place: the stars stored by place stay with their levels. Also a
// file that cannot be read as JSON at all: it keeps its place in the order list, its count in
// the catalog, and a name taken from its file name ("006_tangerine.json" is "Tangerine").
TEST(PellmarLevelTest, ABrokenLevelFileKeepsItsPlaceAndEveryLevelItsStars) {
  namespace fs = std::filesystem;
  const fs::path from = fs::path(LUMIVO_SOURCE_DIR) / "assets/levels/main";
  const fs::path dir = fs::temp_directory_path() / ("lumivo_broken_" + std::to_string(::getpid()));
  struct Case {
    const char* name;
    bool keepName;  // the broken text still carries the level's name
  };
  for (const Case& c : {Case{"anchors not numbers", true}, Case{"not JSON at all", false}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& f : fs::directory_iterator(from))
      fs::copy_file(f.path(), dir / f.path().filename());
    MainLevelFiles healthy =
        LevelCatalogLoader::LoadMainLevels(dir.string(), {[](const std::string&) { return true; }});
    std::vector<std::string> names;
    for (const auto& l : healthy.Levels) names.push_back(l.Name);
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().filename() != "order.json") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files[5].filename(), "006_tangerine.json");
    if (c.keepName)
      std::ofstream(files[5]) << "{\"name\": \"" << healthy.Levels[5].Name
                              << "\", \"anchors\": [\"x\"]}";
    else
      std::ofstream(files[5]) << "\x01\x02 not {json";
    const std::string broken = healthy.Levels[5].Name;
    ASSERT_EQ(broken, "Tangerine");

    platform::PreferenceStore prefs;
    prefs.SetInt("PellmarLevel.Progress.9", 3);
    platform::Engine engine;
    engine.services().Set<platform::PreferenceStore>(&prefs);
    engine.RegisterScene("Menu", [](platform::Scene&) {});
    engine.LoadScene("Menu");
    PellmarLevel* catalog = LevelCatalogLoader::CreateCatalog(
        engine, LevelCatalogLoader::LoadMainLevels(dir.string(),
                                                   {[](const std::string&) { return true; }}));
    engine.services().Set<platform::PreferenceStore>(nullptr);
    fs::remove_all(dir);
    ASSERT_NE(catalog, nullptr);
    ASSERT_EQ(static_cast<std::size_t>(catalog->GetLevelCount()), names.size());
    // Place by place the order is the healthy one; the broken level is still where it was.
    std::vector<std::string> after = Names(*catalog);
    std::vector<std::string> expected = healthy.Order;
    EXPECT_EQ(after, expected);
    const auto at = std::find(after.begin(), after.end(), broken) - after.begin();
    ASSERT_LT(at, static_cast<long>(after.size())) << "named from its file";
    EXPECT_TRUE(LevelCatalogLoader::IsBroken(catalog->GetLevelParams(static_cast<int>(at))));
    EXPECT_EQ(catalog->GetProgress(9), 3);
    EXPECT_EQ(catalog->GetLevelParams(9).Name, expected[9]) << "level 10 is still its own picture";
    engine.UnloadAll();
  }
}

}  // namespace
