/*
 * Checks two components that read a line's points. One places a follower at a fraction of the
 * line's closed length, and the other copies points and loop flag from one line to another. Both
 * are driven by engine frames, while the cases with too few points call the lookup directly.
 */
#include "minimap/mini_map.h"

#include <gtest/gtest.h>

#include "minimap/map_doubler.h"
#include "platform/engine.h"

namespace {

struct LineFixture : ::testing::Test {
  platform::Engine engine;
  LineFixture() {
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
  }
  platform::LineRenderer* Line(std::vector<glm::vec3> points) {
    auto* line = engine.CreateObject("Line")->AddComponent<platform::LineRenderer>();
    line->SetPositions(std::move(points));
    return line;
  }
};

TEST_F(LineFixture, TheFollowerWalksTheOpenSegmentsOfTheClosedLength) {
  // An L of 3 + 4 closed by a 5: the length is 12, but the walk ends at the last point.
  platform::LineRenderer* line = Line({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
  platform::GameObject* go = engine.CreateObject("Map");
  platform::Transform* follower = &engine.CreateObject("Follower")->transform();
  follower->SetLocalPosition({9, 9, 9});
  // The fields are set inside the batch because the length and the follower's first place are
  // expected as soon as it ends, before any frame runs.
  engine.BeginBatch();
  auto* map = go->AddComponent<MiniMap>();
  map->MapLine = line;
  map->Follower = follower;
  engine.EndBatch();
  EXPECT_FLOAT_EQ(map->Length, 12);
  EXPECT_EQ(follower->localPosition(), glm::vec3(0)) << "placed at 0 on creation";
  // The fraction is taken of 12: 0.5 means 6, which is 3 along the first leg and 3 up the second.
  // 0.75 means 9, beyond the 7 of open line, so the follower stays on the last point.
  const std::pair<float, glm::vec3> cases[] = {{-1, {0, 0, 0}},    {0.125f, {1.5f, 0, 0}},
                                               {0.25f, {3, 0, 0}}, {0.5f, {3, 3, 0}},
                                               {0.75f, {3, 4, 0}}, {2, {3, 4, 0}}};
  for (auto [percent, at] : cases) {
    map->Percent = percent;
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(glm::distance(follower->localPosition(), at), 0.0f, 1e-5f) << percent;
  }
}

TEST_F(LineFixture, AFollowerOfNoneOrOnePoint) {
  MiniMap empty, single;
  single.AllPoints = {{2, 3, 0}};
  EXPECT_EQ(empty.PointFor(0.5f), glm::vec3(0));
  EXPECT_EQ(single.PointFor(0.5f), glm::vec3(2, 3, 0));
}

TEST_F(LineFixture, TheCopyFollowsTheOriginalsPointsEachFrame) {
  platform::LineRenderer* original = Line({{0, 0, 0}, {1, 0, 0}});
  // The copy starts with a different number of points, so equality can only come from replacing
  // the whole list.
  platform::LineRenderer* copy = Line({{5, 5, 5}});
  copy->startWidth = 0.7f;
  auto* doubler = engine.CreateObject("Doubler")->AddComponent<MapDoubler>();
  doubler->Original = original;
  doubler->Local = copy;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(copy->positions(), original->positions());
  original->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}});
  original->loop = true;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(copy->positions(), original->positions());
  EXPECT_TRUE(copy->loop);
  EXPECT_FLOAT_EQ(copy->startWidth, 0.7f) << "the copy keeps its own look";
}

}  // namespace
