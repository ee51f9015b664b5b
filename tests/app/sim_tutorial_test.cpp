// The guided first level as the simulator reports it: every prompt's spotlight holds the dot and
// the checkpoint it asks about, its text sits on screen clear of both, and the first prompt
// comes soon after the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json.h"
#include "sim_run.h"

namespace {

// Held as two corners, not as a position and size. Contains accepts shared edges, while Meets
// needs a real overlap: boxes spanning 0 to 10 and 10 to 20 in x touch but don't meet.
struct Box {
  double x0, y0, x1, y1;
  bool Contains(const Box& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
  bool Meets(const Box& o) const { return o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1; }
};

// The events give position and size, so [10, 20, 30, 40] becomes the corners 10, 20 and 40, 60.
Box Read(const platform::Json& j) {
  const double x = j.at(0), y = j.at(1), w = j.at(2), h = j.at(3);
  return {x, y, x + w, y + h};
}

}  // namespace

TEST(SimTutorial, EveryPromptSpotlightsTheDotAndItsCheckpoint) {
  // The same width at two heights, since a taller screen changes where the prompt's parts fall.
  for (const char* size : {"1080x1920", "1080x2340"}) {
    SCOPED_TRACE(size);
    SimRun r = Sim({"--level", "1", "--autoplay", "green", "--size", size});
    ASSERT_EQ(r.result.end, lumivo::SimResult::End::Win);
    int prompts = 0, checkpoints = 0;
    double start = -1, first = -1;
    for (const std::string& line : r.lines) {
      auto j = platform::ParseJson(line, "sim");
      ASSERT_TRUE(j) << line;
      const platform::Json& e = j.value();
      const std::string type = e.at("type");
      if (type == "level_built") checkpoints = static_cast<int>(e.at("checkpoints").size());
      // Autoplay goes on pressing at the checkpoints, so only the first press counts as the start.
      // The -1 marks that none has been seen yet.
      if (type == "press" && start < 0) start = e.at("t");
      if (type != "tutorial_prompt") continue;
      ++prompts;
      if (first < 0) first = e.at("t");
      const Box spot = Read(e.at("spotlight")), dot = Read(e.at("dot")),
                cp = Read(e.at("checkpoint")), label = Read(e.at("label")),
                screen = Read(e.at("screen"));
      EXPECT_TRUE(spot.Contains(dot)) << line;
      EXPECT_TRUE(spot.Contains(cp)) << line;
      EXPECT_TRUE(screen.Contains(dot) && screen.Contains(cp)) << "both in view: " << line;
      EXPECT_TRUE(screen.Contains(label)) << line;
      EXPECT_FALSE(label.Meets(dot) || label.Meets(cp)) << "the text covers neither: " << line;
    }
    // The expected number comes from the run's own level_built event, so a change to the level
    // needs no change here.
    EXPECT_EQ(prompts, checkpoints) << "one prompt for every checkpoint";
    ASSERT_GE(start, 0);
    EXPECT_LE(first - start, 3.0) << "the first prompt within 3 s of the start";
  }
}
