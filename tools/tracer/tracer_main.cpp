// lumivo_levels: the outline tracer and level builder (run by a developer; output committed).
//
//   lumivo_levels build-levels --plan assets/level_plan.json --config assets/config/gameplay.json
//                              --pictures build/assets/pictures --out assets/levels [--debug DIR]
//   lumivo_levels trace --picture build/assets/pictures/cat.png --config
//   assets/config/gameplay.json
//                       [--anchors N] [--speed S] [--close R] [--debug DIR]
#include <cstdio>
#include <map>
#include <string>

#include "core/log.h"
#include "gameplay_config.h"
#include "level_builder.h"
#include "level_file.h"

namespace {

int Usage() {
  std::fprintf(
      stderr,
      "usage: lumivo_levels build-levels --plan FILE --config FILE --pictures DIR --out DIR "
      "[--debug DIR]\n"
      "       lumivo_levels trace --picture FILE.png --config FILE [--anchors N] [--speed S] "
      "[--close R] [--debug DIR]\n");
  return 2;
}

bool ParseOptions(int argc, char** argv, std::map<std::string, std::string>& out) {
  for (int i = 2; i < argc; i += 2) {
    const std::string key = argv[i];
    if (key.rfind("--", 0) != 0 || i + 1 >= argc) return false;
    out[key.substr(2)] = argv[i + 1];
  }
  return true;
}

int Fail(const std::string& message) {
  core::Log::Error("lumivo_levels: " + message);
  return 1;
}

}  // namespace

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
    if (opt.count("debug")) builder.SetDebugDir(opt["debug"]);
    if (auto r = builder.BuildAll(*plan, opt["out"]); !r) return Fail(r.error());
    return 0;
  }
  if (mode == "trace") {
    if (!opt.count("picture")) return Usage();
    std::string path = opt["picture"];
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    if (stem.size() > 4 && stem.substr(stem.size() - 4) == ".png") stem.resize(stem.size() - 4);
    tracer::PlannedLevel level;
    level.name = stem;
    level.picture = stem;
    level.anchors = opt.count("anchors") ? std::stoul(opt["anchors"]) : 20;
    if (opt.count("close")) level.trace.closeRadius = std::stoi(opt["close"]);
    const double speed = opt.count("speed") ? std::stod(opt["speed"]) : config->speedMax;
    tracer::LevelBuilder builder(*config, dir);
    if (opt.count("debug")) builder.SetDebugDir(opt["debug"]);
    auto built = builder.Build(level, speed);
    if (!built) return Fail(built.error());
    std::fputs(tracer::LevelFile::ToJson(*built).c_str(), stdout);
    return 0;
  }
  return Usage();
}
