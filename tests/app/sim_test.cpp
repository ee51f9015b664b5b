#include "app/sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Run {
  lumivo::SimResult result;
  std::vector<std::string> lines;
};

Run Sim(const std::vector<std::string>& args) {
  auto options = lumivo::ParseSimOptions(args, false);
  EXPECT_TRUE(options) << options.error();
  Run run;
  if (!options) return run;
  run.result = lumivo::RunLevel(options.value(), [&](std::string_view l) { run.lines.emplace_back(l); });
  return run;
}

}  // namespace

TEST(SimSmoke, FirstLevelAutoplay) {
  Run r = Sim({"--level", "2", "--autoplay", "green"});
  for (auto& l : r.lines) printf("%s\n", l.c_str());
}
