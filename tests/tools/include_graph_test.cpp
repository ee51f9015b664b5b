// tools/include_graph.py on small trees: an include against the layers, a circle that crosses
// two game folders and one inside a folder, each told apart, and --check failing on them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/tool_run.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ToolRun;

// Writes throwaway source trees whose files hold nothing but include lines, runs the Python script
// on them through the shell, and compares its report and exit status. Tree() makes the files,
// Graph() runs the script with or without --check, and Has() looks for a piece of the report. Each
// test removes its tree at the end and is skipped where python3 does not run.
ToolRun Graph(const fs::path& src, bool check) {
  const std::string command = "python3 '" LUMIVO_SOURCE_DIR "/tools/include_graph.py' " +
                              std::string(check ? "--check " : "") + "'" + src.string() + "' 2>&1";
  return testsupport::RunTool(command);
}

// Files as (path under src, the units it includes).
fs::path Tree(const std::string& name,
              const std::vector<std::pair<std::string, std::vector<std::string>>>& files) {
  // The tree sits one level down in a folder of its own, so removing src.parent_path() clears all
  // of it.
  const fs::path src = fs::temp_directory_path() /
                       ("lumivo-graph-" + name + "-" + std::to_string(::getpid())) / "src";
  fs::remove_all(src.parent_path());
  for (const auto& [path, includes] : files) {
    fs::create_directories((src / path).parent_path());
    std::ofstream out(src / path);
    for (const std::string& inc : includes) out << "#include \"" << inc << "\"\n";
  }
  return src;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// Two circles are planted: ads and ui through window.cpp, and menu/a with menu/b through b.cpp.
// Only the first crosses folders, and core/log is the only unit that includes upwards.
TEST(IncludeGraph, TellsArrowsBackUpCirclesAcrossFoldersAndCirclesWithinOne) {
  if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const fs::path src =
      Tree("tangled", {{"core/log.h", {"ads/reward_ads.h"}},  // core reaching up into the game
                       {"ads/reward_ads.h", {"ui/window.h"}},
                       {"ui/window.h", {}},
                       {"ui/window.cpp", {"ui/window.h", "ads/reward_ads.h"}},
                       {"menu/a.h", {"menu/b.h"}},
                       {"menu/b.h", {}},
                       {"menu/b.cpp", {"menu/a.h"}},
                       {"scenes/menu_scene.cpp", {"menu/a.h", "ui/window.h"}}});
  // Without --check the script only reports, so even this tangled tree ends with 0.
  const ToolRun r = Graph(src, false);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "arrows back up: 1\n  core/log -> ads/reward_ads\n")) << r.output;
  // A header and its source are one unit: window.cpp's include closes the circle.
  EXPECT_TRUE(Has(r.output, "largest circle: 2 units\n")) << r.output;
  EXPECT_TRUE(Has(r.output, "circles across game folders: 1\n  ads + ui: 2 units\n")) << r.output;
  // The includes that close the circle are listed under it, one for each direction.
  EXPECT_TRUE(Has(r.output, "    ads/reward_ads -> ui/window\n    ui/window -> ads/reward_ads\n"))
      << r.output;
  EXPECT_FALSE(Has(r.output, "menu +")) << "a circle inside one folder crosses none";
  EXPECT_EQ(Graph(src, true).code, 1) << "--check fails on either";
  fs::remove_all(src.parent_path());
}

TEST(IncludeGraph, ATreeThatKeepsItsLayersPassesTheCheck) {
  if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  // Includes only point down the layers here. scenes/game.h is included but never made, so an
  // include with no file behind it must not fail the check.
  const fs::path src = Tree("clean", {{"core/log.h", {}},
                                      {"platform/engine.h", {"core/log.h"}},
                                      {"ads/reward_ads.h", {"platform/engine.h"}},
                                      {"ui/window.cpp", {"ads/reward_ads.h"}},
                                      {"app/main.cpp", {"ui/window.h", "scenes/game.h"}}});
  const ToolRun r = Graph(src, true);
  EXPECT_EQ(r.code, 0) << r.output;
  // A unit by itself is no circle, so the largest one is 0 units and not 1.
  EXPECT_TRUE(Has(r.output, "arrows back up: 0\nlargest circle: 0 units\n")) << r.output;
  // Status 2 keeps a wrong path apart from the 1 that --check gives for a tangled tree.
  EXPECT_EQ(Graph(src / "missing", false).code, 2) << "a folder that is not there is named";
  fs::remove_all(src.parent_path());
}
