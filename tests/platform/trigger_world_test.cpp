#include "platform/trigger_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr float kQuarterTurn = 1.5707963f;

// Events of one step as "+a -b" (enter a, exit b); triggers carry their letter as user data.
std::string Describe(const std::vector<TriggerEvent>& events) {
  std::string out;
  for (const TriggerEvent& e : events) {
    if (!out.empty()) out += ' ';
    out += e.type == TriggerEventType::Enter ? '+' : '-';
    out += static_cast<char>(e.triggerData);
  }
  return out;
}

struct Move {
  glm::vec2 to;
  bool teleport = false;
};

struct PathCase {
  const char* name;
  std::vector<std::pair<char, TriggerShape>> triggers;
  float radius;
  glm::vec2 start;
  std::vector<Move> moves;
  // The first step at the start position, then one per move, joined by '|'.
  std::string expected;
};

PolygonShape UShape(bool closed) {
  return {{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, closed};
}

std::vector<PathCase> PathCases() {
  const std::vector<std::pair<char, TriggerShape>> nested = {{'r', CircleShape{{0, 0}, 1.0f}},
                                                             {'o', CircleShape{{0, 0}, 0.6f}},
                                                             {'g', CircleShape{{0, 0}, 0.3f}}};
  std::vector<Move> slow;
  for (float x = -2.5f; x <= 2.01f; x += 0.5f) slow.push_back({{x, 0}});
  // clang-format off
  return {
      // Enter once the rims touch (x = -1.1), leave once they part (x = 1.1).
      {"SlowApproach", {{'a', CircleShape{{0, 0}, 1.0f}}}, 0.1f, {-3, 0}, slow,
       "||||+a|||||-a|"},
      {"FastThroughTinyCircle", {{'a', CircleShape{{0, 0}, 0.05f}}}, 0.02f, {-2, 0}, {{{2, 0}}},
       "|+a -a"},
      // The path's bounds cover the circle but the path passes 0.1 from its center.
      {"FastPastTinyCircle", {{'a', CircleShape{{0, 0.1f}, 0.05f}}}, 0.02f, {-2, 0}, {{{2, 0}}},
       "|"},
      {"NestedCrossedInOneStep", nested, 0.0f, {-2, 0}, {{{2, 0}}}, "|+r +o +g -g -o -r"},
      {"NestedStopInsideThenLeave", nested, 0.0f, {-2, 0}, {{{0, 0}}, {{0, 0}}, {{2, 0}}},
       "|+r +o +g||-g -o -r"},
      // Diamond |x| + |y| < 1.41: reached at x = 1.3, which an unrotated box would miss.
      {"RotatedBox", {{'b', BoxShape{{0, 0}, {1, 1}, kQuarterTurn / 2}}}, 0.0f, {1.3f, -3},
       {{{1.3f, 3}}}, "|+b -b"},
      {"UnrotatedBoxMissed", {{'b', BoxShape{{0, 0}, {1, 1}, 0.0f}}}, 0.0f, {1.3f, -3},
       {{{1.3f, 3}}}, "|"},
      // Passes 0.57 from the corner: inside the squared-off bounds, outside the rounded ones.
      {"BoxCornerIsRound", {{'b', BoxShape{{0, 0}, {1, 1}, 0.0f}}}, 0.5f, {3, -0.2f},
       {{{-0.2f, 3}}}, "|"},
      {"BoxCornerTouched", {{'b', BoxShape{{0, 0}, {1, 1}, 0.0f}}}, 0.5f, {3, -0.4f},
       {{{-0.4f, 3}}}, "|+b -b"},
      {"ConcavePolygonTwoArms", {{'u', UShape(true)}}, 0.1f, {-1, 2}, {{{4, 2}}},
       "|+u -u +u -u"},
      {"ConcavePolygonBase", {{'u', UShape(true)}}, 0.0f, {-1, 0.5f}, {{{4, 0.5f}}}, "|+u -u"},
      {"PolygonStayInside", {{'u', UShape(true)}}, 0.0f, {-1, 2}, {{{0.5f, 2}}, {{0.5f, 2.5f}}},
       "|+u|"},
      // Inside the notch of the U the mover touches nothing.
      {"PolygonNotch", {{'u', UShape(true)}}, 0.1f, {1.5f, 4}, {{{1.5f, 1.5f}}}, "|"},
      // Without its closing edge the left arm is open: (0.5, 2) is outside any line.
      {"OpenOutlineIsLineOnly", {{'u', UShape(false)}}, 0.1f, {-1, 2}, {{{0.5f, 2}}, {{1.5f, 2}}},
       "||+u -u"},
      {"TeleportSkipsPath", {{'a', CircleShape{{0, 0}, 0.5f}}}, 0.1f, {-2, 0},
       {{{2, 0}, true}}, "|"},
      {"TeleportBetweenTriggers", {{'a', CircleShape{{-2, 0}, 0.5f}}, {'b', CircleShape{{2, 0}, 0.5f}}},
       0.1f, {-2, 0}, {{{2, 0}, true}}, "+a|-a +b"},
  };
  // clang-format on
}

class TriggerPathTest : public testing::TestWithParam<float> {};

// Every case under cell sizes from "each trigger is oversized" to "one cell holds all".
TEST_P(TriggerPathTest, EventsFollowThePath) {
  for (const PathCase& c : PathCases()) {
    SCOPED_TRACE(c.name);
    TriggerWorld world(GetParam());
    for (const auto& [letter, shape] : c.triggers) {
      ASSERT_TRUE(world.IsValid(world.AddTrigger(shape, {}, static_cast<uint64_t>(letter))));
    }
    const BodyHandle mover = world.AddMover(c.start, c.radius, 7);
    std::string got = Describe(world.Step());
    for (const Move& m : c.moves) {
      if (m.teleport) {
        world.Teleport(mover, m.to);
      } else {
        world.SetPosition(mover, m.to);
      }
      got += "|" + Describe(world.Step());
    }
    EXPECT_EQ(got, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(CellSizes, TriggerPathTest, testing::Values(0.0005f, 0.5f, 4.0f, 1000.0f));

TEST(TriggerWorldTest, EventsCarryHandlesDataAndPathTime) {
  TriggerWorld world;
  const BodyHandle outer = world.AddTrigger(CircleShape{{0, 0}, 1.0f}, {}, 11);
  const BodyHandle inner = world.AddTrigger(CircleShape{{0, 0}, 0.5f}, {}, 12);
  const BodyHandle mover = world.AddMover({-2, 0}, 0.0f, 99);
  world.Step();
  world.SetPosition(mover, {2, 0});
  const auto& events = world.Step();
  ASSERT_EQ(events.size(), 4u);
  const std::vector<std::pair<BodyHandle, float>> want = {
      {outer, 0.25f}, {inner, 0.375f}, {inner, 0.625f}, {outer, 0.75f}};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].mover, mover);
    EXPECT_EQ(events[i].moverData, 99u);
    EXPECT_EQ(events[i].trigger, want[i].first);
    EXPECT_EQ(events[i].triggerData, want[i].first == outer ? 11u : 12u);
    EXPECT_NEAR(events[i].time, want[i].second, 1e-4f);
  }
}

TEST(TriggerWorldTest, DisablingQueuesExitAndEnablingEntersAgain) {
  TriggerWorld world;
  const BodyHandle a = world.AddTrigger(CircleShape{{0, 0}, 1.0f}, {}, 'a');
  const BodyHandle b = world.AddTrigger(CircleShape{{0, 0}, 0.5f}, {}, 'b');
  const BodyHandle mover = world.AddMover({0, 0}, 0.1f);
  EXPECT_EQ(Describe(world.Step()), "+a +b");

  world.SetEnabled(a, false);
  EXPECT_FALSE(world.IsTouching(mover, a));
  EXPECT_TRUE(world.IsTouching(mover, b));
  EXPECT_EQ(Describe(world.Step()), "-a");
  EXPECT_EQ(Describe(world.Step()), "");

  // A disabled trigger is not met by a path either.
  world.SetPosition(mover, {3, 0});
  EXPECT_EQ(Describe(world.Step()), "-b");
  world.SetPosition(mover, {0, 0});
  EXPECT_EQ(Describe(world.Step()), "+b");

  world.SetEnabled(a, true);
  EXPECT_EQ(Describe(world.Step()), "+a");

  // The queued exit comes before what the path does in the same step.
  world.SetEnabled(b, false);
  world.SetPosition(mover, {3, 0});
  EXPECT_EQ(Describe(world.Step()), "-b -a");
}

TEST(TriggerWorldTest, DisabledMoverLeavesEverythingAndDoesNotSweepWhileOff) {
  TriggerWorld world;
  world.AddTrigger(CircleShape{{0, 0}, 1.0f}, {}, 'a');
  world.AddTrigger(CircleShape{{5, 0}, 0.2f}, {}, 'c');
  const BodyHandle mover = world.AddMover({0, 0}, 0.1f);
  world.Step();
  world.SetEnabled(mover, false);
  EXPECT_TRUE(world.GetOverlaps(mover).empty());
  world.SetPosition(mover, {10, 0});  // crosses 'c' while off
  EXPECT_EQ(Describe(world.Step()), "-a");
  world.SetEnabled(mover, true);
  EXPECT_EQ(Describe(world.Step()), "");
  world.SetPosition(mover, {0, 0});
  EXPECT_EQ(Describe(world.Step()), "+c -c +a");
}

TEST(TriggerWorldTest, MovedAndScaledTriggers) {
  TriggerWorld world(1.0f);
  const BodyHandle zone = world.AddTrigger(CircleShape{{0, 0}, 0.5f}, {{10, 0}, 0, {1, 1}}, 'z');
  world.AddMover({11.2f, 0}, 0.0f);
  EXPECT_EQ(Describe(world.Step()), "");
  // Scale grows the radius by the larger axis, as a zone's local scale does.
  world.SetTransform(zone, {{10, 0}, 0, {3, 1}});
  EXPECT_EQ(Describe(world.Step()), "+z");
  // Moving the trigger far away raises the exit even though it left the mover's cells.
  world.SetTransform(zone, {{500, 500}, 0, {1, 1}});
  EXPECT_EQ(Describe(world.Step()), "-z");
  world.SetShape(zone, BoxShape{{-489, -500}, {1, 1}, 0});
  EXPECT_EQ(Describe(world.Step()), "+z");
}

TEST(TriggerWorldTest, FarTriggersAreUntouched) {
  TriggerWorld world(2.0f);
  std::vector<BodyHandle> far;
  for (int i = 0; i < 50; ++i) {
    far.push_back(world.AddTrigger(CircleShape{{100.0f + 3.0f * i, 100}, 1.0f}, {}, 'f'));
  }
  world.AddTrigger(CircleShape{{0, 0}, 0.5f}, {}, 'n');
  const BodyHandle mover = world.AddMover({-3, 0}, 0.1f);
  world.Step();
  world.SetPosition(mover, {3, 0});
  EXPECT_EQ(Describe(world.Step()), "+n -n");
  world.SetPosition(mover, {3, 10});
  EXPECT_EQ(Describe(world.Step()), "");
}

TEST(TriggerWorldTest, RemovedHandlesGoStale) {
  TriggerWorld world;
  const BodyHandle a = world.AddTrigger(CircleShape{{0, 0}, 1.0f}, {}, 'a');
  const BodyHandle mover = world.AddMover({0, 0}, 0.1f);
  world.Step();
  world.SetEnabled(a, false);  // queues an exit that removal drops
  world.Remove(a);
  EXPECT_FALSE(world.IsValid(a));
  EXPECT_EQ(world.TriggerCount(), 0u);
  EXPECT_EQ(Describe(world.Step()), "");

  const BodyHandle b = world.AddTrigger(CircleShape{{0, 0}, 1.0f}, {}, 'b');
  EXPECT_EQ(b.index, a.index);  // slot reused, handle still tells them apart
  EXPECT_FALSE(world.IsValid(a));
  EXPECT_FALSE(world.SetEnabled(a, false));
  EXPECT_FALSE(world.SetShape(a, CircleShape{}));
  EXPECT_FALSE(world.IsTouching(mover, a));
  EXPECT_EQ(Describe(world.Step()), "+b");

  world.Remove(mover);
  EXPECT_FALSE(world.IsValid(mover));
  EXPECT_FALSE(world.SetPosition(mover, {1, 1}));
  EXPECT_EQ(Describe(world.Step()), "");
  EXPECT_FALSE(world.IsValid(BodyHandle{}));
  // Handles of one kind are refused by calls of the other.
  EXPECT_FALSE(world.Teleport(b, {0, 0}));
}

TEST(TriggerWorldTest, BadShapesAreRefused) {
  TriggerWorld world;
  const float nan = std::nanf("");
  EXPECT_FALSE(world.IsValid(world.AddTrigger(CircleShape{{0, 0}, -1.0f})));
  EXPECT_FALSE(world.IsValid(world.AddTrigger(CircleShape{{nan, 0}, 1.0f})));
  EXPECT_FALSE(world.IsValid(world.AddTrigger(BoxShape{{0, 0}, {-1, 1}, 0})));
  EXPECT_FALSE(world.IsValid(world.AddTrigger(PolygonShape{{{0, 0}, {1, 0}}, true})));
  EXPECT_FALSE(world.IsValid(world.AddTrigger(PolygonShape{{{0, 0}}, false})));
  EXPECT_FALSE(world.IsValid(world.AddMover({0, 0}, nan)));
  const BodyHandle ok = world.AddTrigger(CircleShape{{0, 0}, 1.0f}, {}, 'a');
  EXPECT_FALSE(world.SetShape(ok, CircleShape{{0, 0}, -2.0f}));
  EXPECT_FALSE(world.SetTransform(ok, {{nan, 0}, 0, {1, 1}}));
  EXPECT_FALSE(world.SetPosition(world.AddMover({0, 0}, 0.1f), {nan, 0}));
  EXPECT_EQ(Describe(world.Step()), "+a");
  EXPECT_EQ(world.TriggerCount(), 1u);
}

TEST(TriggerWorldTest, ChangingCellSizeKeepsTheState) {
  TriggerWorld world(1.0f);
  world.AddTrigger(CircleShape{{0, 0}, 1.0f}, {}, 'a');
  const BodyHandle mover = world.AddMover({0, 0}, 0.1f);
  EXPECT_EQ(Describe(world.Step()), "+a");
  world.SetCellSize(0.1f);
  EXPECT_EQ(Describe(world.Step()), "");
  world.SetPosition(mover, {5, 0});
  EXPECT_EQ(Describe(world.Step()), "-a");
}

}  // namespace
}  // namespace platform
