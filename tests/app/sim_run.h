#pragma once
// One `lumivo sim` run in the test process: its result and its event stream, line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim.h"

struct SimRun {
  lumivo::SimResult result;
  std::vector<std::string> lines;
  // Lines holding `needle`.
  int Count(const std::string& needle) const {
    int n = 0;
    for (auto& l : lines)
      if (l.find(needle) != std::string::npos) ++n;
    return n;
  }
};

// Runs the sim with these options; a bad option fails the test.
inline SimRun Sim(const std::vector<std::string>& args) {
  SimRun run;
  auto options = lumivo::ParseSimOptions(args, false);
  EXPECT_TRUE(options) << options.error();
  if (!options) return run;
  run.result =
      lumivo::RunLevel(options.value(), [&](std::string_view l) { run.lines.emplace_back(l); });
  return run;
}
