// lumivo_levels: the outline tracer and level builder (run by a developer; output committed).
//
//   lumivo_levels build-levels --plan assets/level_plan.json --config assets/config/gameplay.json
//                              --pictures build/assets/pictures --out assets/levels [--debug DIR]
//   lumivo_levels trace --picture build/assets/pictures/cat.png --config
//   assets/config/gameplay.json
//                       [--anchors N] [--speed S] [--close R] [--span S] [--convex 0|1]
//                       [--store 0|1] [--debug DIR]
//   lumivo_levels fit-report --levels assets/levels --pictures build/assets/pictures
//                            --config assets/config/gameplay.json
//     prints how well every committed level's outline follows its picture, worst first.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/log.h"
#include "level_builder.h"
#include "level_data.h"
#include "outline_fit.h"
#include "png_image.h"

namespace {

// Returns 2 for a wrong command line, against 1 from Fail, so a calling script can tell the two
// apart.
int Usage() {
  std::fprintf(
      stderr,
      "usage: lumivo_levels build-levels --plan FILE --config FILE --pictures DIR --out DIR "
      "[--debug DIR]\n"
      "       lumivo_levels trace --picture FILE.png --config FILE [--anchors N] [--speed S] "
      "[--close R] [--span S] [--convex 0|1] [--store 0|1] [--debug DIR]\n"
      "       lumivo_levels fit-report --levels DIR --pictures DIR --config FILE\n");
  return 2;
}

// Reads strict pairs from argv[2] on, since argv[0] is the program and argv[1] the mode.
// "--anchors 12" is stored as "anchors" -> "12"; a key without the dashes or without a value after
// it gives false. A repeated key keeps its last value, and unknown keys are stored without
// complaint. A switch with no value would shift the pairs, which is why flags such as --convex
// take 0 or 1.
bool ParseOptions(int argc, char** argv, std::map<std::string, std::string>& out) {
  for (int i = 2; i < argc; i += 2) {
    const std::string key = argv[i];
    if (key.rfind("--", 0) != 0 || i + 1 >= argc) return false;
    out[key.substr(2)] = argv[i + 1];
  }
  return true;
}

// Returns the exit status, so callers can report and leave in one statement.
int Fail(const std::string& message) {
  core::Log::Error("lumivo_levels: " + message);
  return 1;
}

// One line per committed level: overlap, share outside and farthest point outside, worst
// (by the builder's own test) first.
int FitReport(const std::string& levelsDir, const std::string& picturesDir,
              const tracer::GameplayConfig& config) {
  namespace fs = std::filesystem;
  // levels and storeLevel run in parallel: entry i of both is the same level, and the scoring loop
  // below relies on it. Whatever adds to one has to extend the other.
  std::vector<tracer::LevelData> levels;
  std::vector<bool> storeLevel;  // held to the store's limits: main/001_ .. main/010_
  std::error_code ec;
  std::vector<fs::path> files;
  for (const std::string sub : {"main", "packs"}) {
    for (const auto& e : fs::directory_iterator(levelsDir + "/" + sub, ec))
      files.push_back(e.path());
  }
  if (ec) return Fail(levelsDir + ": " + ec.message());
  // Directory order is not specified, so sorting makes the report repeatable. It also puts main/
  // ahead of packs/, and this order survives among rows with equal margins.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    // order.json lists names and holds no level, so it would not parse as one.
    if (path.filename() == "order.json" || path.extension() != ".json") continue;
    leveldata::LevelFileOptions options;
    options.outerZoneRadius = config.zoneRadiusRed;
    // The folder decides the format: a file in packs/ holds several levels, one in main/ a single
    // level.
    if (path.parent_path().filename() == "packs") {
      auto pack = tracer::LevelFile::LoadPack(path.string(), options);
      if (!pack) return Fail(pack.error());
      levels.insert(levels.end(), pack->levels.begin(), pack->levels.end());
      // Grows storeLevel to the new length of levels, so it must follow the insert; pack levels
      // are never store levels.
      storeLevel.resize(levels.size(), false);
    } else {
      auto level = tracer::LevelFile::Load(path.string(), options);
      if (!level) return Fail(level.error());
      levels.push_back(*level);
      // atoi stops at the first character that is not a digit: "007_cat.json" gives 7. A name with
      // no leading number gives 0, which the lower bound below keeps out of the store levels. File
      // numbers count from 1 where plan indexes count from 0, hence <= here against < in
      // LevelPlan::Parse.
      const int number = std::atoi(path.filename().string().c_str());
      storeLevel.push_back(number >= 1 && number <= int(tracer::LevelPlan::kStoreLevels));
    }
  }
  struct Row {
    std::string name;
    std::size_t anchors;
    double fit;
    tracer::OutlineFit::Protrusion out;
    double margin;  // the least headroom to the builder's limits; negative fails
  };
  std::vector<Row> rows;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const tracer::LevelData& l = levels[i];
    auto image = tracer::PngImage::Load(picturesDir + "/" + l.picture + ".png");
    if (!image) return Fail(image.error());
    // scale[0] serves as the side of the square picture in world units, centred on the origin by
    // the default argument. 128 is the default alphaThreshold of TraceSettings; a different
    // threshold in the plan is not known here, as the report reads the built levels and not the
    // plan.
    const double fit = tracer::OutlineFit::Score(*image, 128, l.anchors, l.scale[0]);
    const auto out = tracer::OutlineFit::Protruding(*image, 128, l.anchors, l.scale[0]);
    const auto limits = tracer::LevelBuilder::LimitsFor(storeLevel[i]);
    // Each term is the room left before one limit, turned so that positive is good: the fit has a
    // minimum, the other three a maximum. The smallest decides, so one broken limit is enough to
    // fail. With room of 0.05, 0.01, -0.02 and 0.03 the margin is -0.02 and the row is marked.
    const double margin =
        std::min({fit - limits.minFit, limits.maxOutsideShare - out.outsideShare,
                  limits.maxProtrusion - out.bodyFarthest, limits.maxDetailReach - out.farthest});
    rows.push_back({l.name, l.anchors.size(), fit, out, margin});
  }
  // Ascending by margin, so the failing levels come first.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.margin < b.margin; });
  // The widths match the row format below, where the percent sign takes one place: %8s here stands
  // over %7.1f%% there. Change both together.
  std::printf("%-14s %7s %6s %8s %6s %7s\n", "level", "anchors", "fit", "outside", "body",
              "detail");
  // The shares are fractions and are printed times 100, so 0.034 shows as 3.4%. A margin of
  // exactly 0 still passes.
  for (const auto& r : rows) {
    std::printf("%-14s %7zu %6.3f %7.1f%% %5.1f%% %6.1f%%%s\n", r.name.c_str(), r.anchors, r.fit,
                100 * r.out.outsideShare, 100 * r.out.bodyFarthest, 100 * r.out.farthest,
                r.margin < 0 ? "  FAILS" : "");
  }
  // Levels marked FAILS do not change the exit status; a script has to look for the word in the
  // output.
  return 0;
}

}  // namespace

// All modes need --config, so it is checked and loaded before the mode is looked at. Each mode
// then tests its own required options with count() before reading them, because operator[] on the
// map would quietly add an empty value.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  std::map<std::string, std::string> opt;
  if (!ParseOptions(argc, argv, opt) || !opt.count("config")) return Usage();
  auto config = tracer::GameplayConfig::Load(opt["config"]);
  if (!config) return Fail(config.error());

  if (mode == "build-levels") {
    if (!opt.count("plan") || !opt.count("pictures") || !opt.count("out")) return Usage();
    auto plan = tracer::LevelPlan::Load(opt["plan"]);
    if (!plan) return Fail(plan.error());
    tracer::LevelBuilder builder(*config, opt["pictures"]);
    // Has to be set before BuildAll runs.
    if (opt.count("debug")) builder.SetDebugDir(opt["debug"]);
    if (auto r = builder.BuildAll(*plan, opt["out"]); !r) return Fail(r.error());
    return 0;
  }
  if (mode == "fit-report") {
    if (!opt.count("levels") || !opt.count("pictures")) return Usage();
    return FitReport(opt["levels"], opt["pictures"], *config);
  }
  if (mode == "trace") {
    if (!opt.count("picture")) return Usage();
    std::string path = opt["picture"];
    // The builder takes a folder and the level a bare picture name, so the path is split:
    // "build/assets/pictures/cat.png" gives "build/assets/pictures" and "cat". Without a slash the
    // folder is the current one.
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    // The length test keeps the substr start in range and leaves a name that is nothing but ".png"
    // as it is.
    if (stem.size() > 4 && stem.substr(stem.size() - 4) == ".png") stem.resize(stem.size() - 4);
    tracer::PlannedLevel level;
    level.name = stem;
    level.picture = stem;
    // Used when --anchors is missing; note that it differs from the 10 a PlannedLevel starts with.
    level.anchors = opt.count("anchors") ? std::stoul(opt["anchors"]) : 20;
    if (opt.count("close")) level.trace.closeRadius = std::stoi(opt["close"]);
    // Assigned just when given, since an unset span means the config's width.
    if (opt.count("span")) level.span = std::stod(opt["span"]);
    if (opt.count("convex")) level.convex = opt["convex"] == "1";
    if (opt.count("store")) level.storeLevel = opt["store"] == "1";
    // Without --speed the level is built for the config's top speed.
    const double speed = opt.count("speed") ? std::stod(opt["speed"]) : config->speedMax;
    tracer::LevelBuilder builder(*config, dir);
    if (opt.count("debug")) builder.SetDebugDir(opt["debug"]);
    auto built = builder.Build(level, speed);
    if (!built) return Fail(built.error());
    // The JSON goes to standard output without a file being written to an output folder, so it can
    // be piped or redirected.
    std::fputs(tracer::LevelFile::ToJson(*built).c_str(), stdout);
    return 0;
  }
  // Reached for an unknown mode, once its options and config have loaded.
  return Usage();
}
