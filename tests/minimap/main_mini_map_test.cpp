/*
 * Checks the line and the player's dot that a mini map draws for a share of the way round a closed
 * curve. A test lays the curve, hangs a map on it and assigns Progress, then reads the line's
 * points, its loop flag and the icon at once, without running a frame. The preview is the
 * exception: it is fed through the test fields and needs a frame to draw. Curve must be called
 * before Map, because Map hands the current curve pointer to the new map.
 */
#include "minimap/main_mini_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "levelplay/bezier_curve.h"
#include "levels/level_curve_template.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace {

using Dir = Line::Dir;
using Points = std::vector<glm::vec3>;
using Flat = std::vector<glm::vec2>;

// A bare scene with the level's curve and a map drawing on it.
struct MapFixture : ::testing::Test {
  platform::Engine engine;
  BezierCurve* curve = nullptr;

  MapFixture() {
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
  }
  void Curve(std::vector<glm::vec2> anchors) {
    curve = engine.Instantiate(LevelCurveTemplate::Make("T", std::move(anchors)))
                ->GetComponent<BezierCurve>();
  }
  // `start` is the index of an anchor. The default limit of 100 is far longer than the square's
  // legs, so extra corner points appear only in tests that pass a smaller one.
  MainMiniMap* Map(int start, Dir dir, float tooLarge = 100, float divide = 4) {
    platform::GameObject* go = engine.CreateObject("Map");
    auto* map = go->AddComponent<MainMiniMap>();
    map->Line =
        engine.CreateObject("Line", &go->transform())->AddComponent<platform::LineRenderer>();
    map->PlayerIcon = &engine.CreateObject("Icon", &go->transform())->transform();
    // Switched off here, so an active icon later proves that the map itself turned it on.
    map->PlayerIcon->gameObject()->SetActive(false);
    map->Base = curve;
    map->StartPoint = start;
    map->Direction = dir;
    map->TooLargeSegment = tooLarge;
    map->DivideCoefficient = divide;
    return map;
  }
};

void ExpectPoints(const Points& got, const Flat& want, const std::string& what) {
  // The assertion leaves only this helper, not the calling test, and it keeps the loop from
  // reading past the shorter list. Points are compared by x and y; z is not looked at.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << what << " point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << what << " point " << i;
  }
}

void ExpectPoints(const Points& got, const Points& want, const std::string& what) {
  Flat flat;
  for (const glm::vec3& p : want) flat.emplace_back(p);
  ExpectPoints(got, flat, what);
}

std::vector<glm::vec2> Square() { return {{0, 0}, {4, 0}, {4, 4}, {0, 4}}; }

TEST_F(MapFixture, TheLineRunsFromTheStartAlongTheAnchorsToTheDot) {
  Curve(Square());
  struct Case {
    int start;
    Dir dir;
    float t;
    Flat line;
  };
  // The square is 16 long: a share of 1/16 is one unit of the way.
  const Case cases[] = {
      {0, Dir::Counterclockwise, 0.125f, {{0, 0}, {2, 0}}},
      {0,
       Dir::Counterclockwise,
       0.25f,
       {{0, 0}, {4, 0}}},  // on an anchor: the leg that arrives there
      {0, Dir::Counterclockwise, 0.6f, {{0, 0}, {4, 0}, {4, 4}, {2.4f, 4}}},
      {0, Dir::Counterclockwise, 0.99f, {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0.16f}}},
      {1, Dir::Clockwise, 0.375f, {{4, 0}, {0, 0}, {0, 2}}},
      {2, Dir::Clockwise, 0.8f, {{4, 4}, {4, 0}, {0, 0}, {0, 4}, {0.8f, 4}}},
  };
  // Shares become lengths on the 16-long outline. 0.6 is 9.6: two legs of 4, then 1.6 into the
  // third, which ends at x = 4 - 1.6 = 2.4. Clockwise from anchor 1, 0.375 is 6: one leg to the
  // origin, then 2 up the left side.
  for (const Case& c : cases) {
    MainMiniMap* map = Map(c.start, c.dir);
    map->Progress = c.t;
    const std::string what = "start " + std::to_string(c.start) + " t " + std::to_string(c.t);
    ExpectPoints(map->Line->positions(), c.line, what);
    EXPECT_FALSE(map->Line->loop) << what;
    EXPECT_TRUE(map->PlayerIcon->gameObject()->activeSelf()) << what;
    EXPECT_NEAR(glm::distance(glm::vec2(map->PlayerIcon->localPosition()), c.line.back()), 0.0f,
                1e-4f)
        << what;
    EXPECT_FLOAT_EQ(static_cast<float>(map->Progress), c.t);
  }
}

TEST_F(MapFixture, NothingAtTheStartAndTheClosedOutlineWithoutIconAtTheFinish) {
  Curve(Square());
  MainMiniMap* map = Map(0, Dir::Counterclockwise);
  map->Progress = 0.3f;
  map->Progress = 0.0f;
  EXPECT_EQ(map->Line->positionCount(), 0);
  map->Progress = 1.0f;
  // The start is not repeated as a fifth point; the loop flag draws the closing leg.
  ExpectPoints(map->Line->positions(), Flat{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, "finish");
  EXPECT_TRUE(map->Line->loop);
  EXPECT_FALSE(map->PlayerIcon->gameObject()->activeSelf());
  map->Progress = 0.5f;
  EXPECT_FALSE(map->Line->loop) << "a later share opens the line again";
  // Half of 16 is 8, which ends exactly on the third anchor, so no further point is added.
  EXPECT_EQ(map->Line->positionCount(), 3);
}

TEST_F(MapFixture, LongLegsGetACornerPointJustAfterTheirStart) {
  // Legs of 4 and 2: only the 4-long ones are longer than 3; exactly the limit gets none.
  Curve({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  struct Case {
    float tooLarge;
    float t;
    Flat line;
  };
  // The outline is 12 long, and the last leg is measured only as far as it is drawn. A share of
  // 0.3 is 3.6, over the limit of 3, so a corner appears 0.5 after the leg's start; 0.75 is 9,
  // which is 3 into the third leg, so that leg has none yet. Corners follow the direction of
  // travel: on the third leg 0.5 after the start is x = 3.5.
  const Case cases[] = {
      {3, 0.25f, {{0, 0}, {3, 0}}},  // the leg so far is exactly 3 long
      {3, 0.3f, {{0, 0}, {0.5f, 0}, {3.6f, 0}}},
      {3, 0.75f, {{0, 0}, {0.5f, 0}, {4, 0}, {4, 2}, {1, 2}}},
      {3, 0.8f, {{0, 0}, {0.5f, 0}, {4, 0}, {4, 2}, {3.5f, 2}, {0.4f, 2}}},
      {3,
       1.0f,
       {{0, 0}, {0.5f, 0}, {4, 0}, {4, 2}, {3.5f, 2}, {0, 2}}},  // the closing leg is not split
      {4, 0.75f, {{0, 0}, {4, 0}, {4, 2}, {1, 2}}},
  };
  for (const Case& c : cases) {
    MainMiniMap* map = Map(0, Dir::Counterclockwise, c.tooLarge, 2);
    map->Progress = c.t;
    ExpectPoints(map->Line->positions(), c.line,
                 "limit " + std::to_string(c.tooLarge) + " t " + std::to_string(c.t));
  }
}

// The line is rewritten only at its end; after any road of shares it must equal the line that
// a fresh map draws for the last share.
TEST_F(MapFixture, UpdatingTheEndGivesTheSameLineAsDrawingAfresh) {
  // All six legs are longer than the limit of 2.5, so on each of them the running line must gain
  // its corner point partway, and lose it again when the share goes back.
  Curve({{0, 0}, {3, -1}, {5, 2}, {4, 6}, {1, 5}, {-2, 3}});
  MainMiniMap* running = Map(2, Dir::Clockwise, 2.5f, 3);
  std::vector<float> road;
  // These shares stay strictly between 0 and 1. The way back that follows is 60 * 0.004 = 0.24,
  // from about 0.995 to 0.755.
  for (int i = 1; i <= 200; ++i) road.push_back(static_cast<float>(i) / 201.0f);
  for (int i = 0; i < 60; ++i) road.push_back(road.back() - 0.004f);  // a respawn takes way back
  // The last four are jumps: to the empty line, far forward from it, to the closed finish, and
  // back from there to an open line.
  road.push_back(0.0f);
  road.push_back(0.42f);
  road.push_back(1.0f);
  road.push_back(0.17f);
  for (float t : road) {
    running->Progress = t;
    MainMiniMap* fresh = Map(2, Dir::Clockwise, 2.5f, 3);
    fresh->Progress = t;
    ExpectPoints(running->Line->positions(), fresh->Line->positions(), "t " + std::to_string(t));
    // Removed at once, so that the maps drawn for comparison do not pile up in the scene over more
    // than 260 shares.
    engine.DestroyImmediate(fresh->gameObject());
  }
}

TEST_F(MapFixture, PreviewRedrawsEachFrameWithTheTestShare) {
  Curve(Square());
  MainMiniMap* map = Map(0, Dir::Counterclockwise);
  // Without a Base the curve can come only from TestCurve. Progress is never assigned here, so the
  // line has to be drawn by the frame; 0.125 of 16 is 2 units along the first leg.
  map->Base = nullptr;
  map->Test = true;
  map->TestCurve = curve;
  map->TestProgress = 0.125f;
  engine.Frame(1.0 / 60);
  ExpectPoints(map->Line->positions(), Flat{{0, 0}, {2, 0}}, "preview");
}

}  // namespace
