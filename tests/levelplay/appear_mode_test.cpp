/*
 * Builds a small scene by hand, a scaled picture with a gradient effect and a child outline, and
 * plays AppearMode reveals on it. The fixture hands the component its three parts, then listens to
 * switchEnd to count finished reveals and note the real time of the latest. A test starts a reveal
 * with Appear, steps frames through RunReveal until that count moves, and reads alphas and enabled
 * flags. RunReveal measures from its own call, so it has to follow Appear directly for the
 * duration to mean anything.
 */
#include "levelplay/appear_mode.h"

#include <gtest/gtest.h>

#include "levelplay/game_sheduler.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/transform.h"

namespace {

using Mode = AppearMode::AppearModeList;

struct Appear : ::testing::Test {
  platform::Engine engine;
  AppearMode* appear = nullptr;
  platform::SpriteRenderer* picture = nullptr;
  platform::GradientSpriteEffect* gradient = nullptr;
  platform::LineRenderer* outline = nullptr;
  int ends = 0;
  double endedAt = -1;

  Appear() {
    engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
    // Set before the component exists: the first test expects these colours on the gradient
    // without running a frame.
    GameSheduler::CurrentLevelParams.StartColor = platform::Color{1, 0, 0, 1};
    GameSheduler::CurrentLevelParams.EndColor = platform::Color{0, 0, 1, 1};
    // The batch stays open until the component has its three references, so whatever EndBatch
    // starts finds them assigned.
    engine.BeginBatch();
    platform::GameObject* go = engine.CreateObject("Picture");
    // With local-space outline points, scale 2 stretches the unit square to corners at 0 and 2 in
    // the world, which the drawing test checks.
    go->transform().SetLocalScale(glm::vec3(2, 2, 1));
    picture = go->AddComponent<platform::SpriteRenderer>();
    gradient = go->AddComponent<platform::GradientSpriteEffect>();
    platform::GameObject* line = engine.CreateObject("Outline", &go->transform());
    outline = line->AddComponent<platform::LineRenderer>();
    outline->useWorldSpace = false;
    outline->loop = true;
    outline->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    appear = go->AddComponent<AppearMode>();
    appear->OutlineS = outline;
    appear->Gradient = gradient;
    appear->SpriteRenderer = picture;
    engine.EndBatch();
    appear->switchEnd.Add([this] {
      ++ends;
      endedAt = engine.time().realtimeSinceStartup;
    });
  }
  ~Appear() override { engine.UnloadAll(); }
  void Frame() { engine.Frame(1.0 / 60); }
  // Frames until the reveal ends; the real seconds it took.
  double RunReveal(double limit = 10) {
    const double start = engine.time().realtimeSinceStartup;
    const int before = ends;
    // Compares with the count taken on entry, so an earlier reveal cannot satisfy the wait. The
    // default limit gives up after 600 frames and returns -1, which fails the callers' checks for
    // a positive duration.
    for (int i = 0; i < limit * 60 && ends == before; ++i) Frame();
    return ends == before ? -1 : endedAt - start;
  }
};

TEST_F(Appear, EnablingHidesTheOutlineAndTakesTheLevelColours) {
  EXPECT_FALSE(outline->enabled());
  EXPECT_EQ(outline->startColor.a, 0);
  EXPECT_EQ(outline->endColor.a, 0);
  EXPECT_EQ(gradient->topLeft, (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(gradient->topRight, (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(gradient->bottomLeft, (platform::Color{0, 0, 1, 1}));
  EXPECT_EQ(gradient->bottomRight, (platform::Color{0, 0, 1, 1}));
}

TEST_F(Appear, EachModeShowsItsPartsAndFadesOnRealTime) {
  struct Case {
    Mode mode;
    float speed;
    bool picture, gradient;
    float pictureAlpha, gradientAlpha;
  };
  // Gradient mode keeps the picture visible under the effect, while Full shows the picture alone.
  // The speed of 2 in the last case proves that the duration follows SwitchSpeed.
  const Case cases[] = {
      {Mode::Outline, 1, false, false, 0, 0},
      {Mode::Gradient, 1, true, true, 1, 1},
      {Mode::Full, 2, true, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    appear->SwitchSpeed = c.speed;
    // A window holds game time: the reveal does not care.
    engine.time().timeScale = 0;
    appear->Appear(c.mode);
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(outline->startColor.a, 1);
    EXPECT_EQ(picture->enabled(), c.picture);
    EXPECT_EQ(gradient->enabled(), c.gradient);
    const double took = RunReveal();
    // Speed 2 should take 0.5 s; the two frames of slack, about 0.033 s, absorb the stepping.
    EXPECT_NEAR(took, 1.0 / c.speed, 2.0 / 60) << "the fade lasts 1 / SwitchSpeed seconds";
    EXPECT_FLOAT_EQ(picture->color.a, c.pictureAlpha);
    EXPECT_FLOAT_EQ(gradient->Alpha, c.gradientAlpha);
  }
  EXPECT_EQ(ends, 3) << "every reveal ends once";
}

TEST_F(Appear, TheOutlineFadesAfterTheWholePictureAndStaysWhereItIsTheLook) {
  for (Mode mode : {Mode::Outline, Mode::Gradient, Mode::Full}) {
    SCOPED_TRACE(static_cast<int>(mode));
    appear->Appear(mode);
    ASSERT_GT(RunReveal(), 0);
    EXPECT_EQ(outline->startColor.a, 1) << "whole when the picture has just come";
    // Ninety frames add 1.5 s after switchEnd, time enough for a late outline fade to show in the
    // modes that must keep it.
    for (int i = 0; i < 90; ++i) Frame();
    const float left = mode == Mode::Full ? 0.0f : 1.0f;
    EXPECT_FLOAT_EQ(outline->startColor.a, left);
    EXPECT_FLOAT_EQ(outline->endColor.a, left);
  }
}

TEST_F(Appear, AnUnknownModeKeepsWhatIsShownAndStillEnds) {
  appear->Appear(Mode::Full);
  ASSERT_GT(RunReveal(), 0);
  appear->Appear(-1);
  EXPECT_TRUE(picture->enabled()) << "left as it was";
  EXPECT_EQ(picture->color.a, 0) << "but faded out, and nothing fades in";
  EXPECT_GT(RunReveal(), 0);
  EXPECT_EQ(picture->color.a, 0);
}

TEST_F(Appear, DrawsTheOutlineAroundItsCornersBeforeTheFade) {
  appear->SkipDrawAnimation = false;
  appear->DrawSpeed = 1;  // the whole outline in about a second
  appear->Appear(Mode::Outline);
  platform::GameObject* pen = engine.Find("Draw Outlines Obj");
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(outline->enabled()) << "the outline stays as the pen's guide";
  EXPECT_FLOAT_EQ(outline->startColor.a, appear->GuideAlpha);
  auto* trail = pen->GetComponent<platform::TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  std::vector<glm::vec3> visited;
  // The pen is looked up by name before each use because the pointer dangles once the object is
  // destroyed. Reading the position before the frame records the starting point too, and the cap
  // of 240 frames stops a pen that stays.
  for (int i = 0; i < 240 && engine.Find("Draw Outlines Obj"); ++i) {
    visited.push_back(pen->transform().position());
    Frame();
  }
  EXPECT_EQ(engine.Find("Draw Outlines Obj"), nullptr) << "the pen is gone once drawn";
  EXPECT_TRUE(outline->enabled());
  EXPECT_FLOAT_EQ(outline->startColor.a, 1) << "and the outline is whole";
  // World corners of the outline under the scaled picture: (0,0) (2,0) (2,2) (0,2), then home.
  for (glm::vec3 corner :
       {glm::vec3(2, 0, 0), glm::vec3(2, 2, 0), glm::vec3(0, 2, 0), glm::vec3(0, 0, 0)}) {
    // Positions are sampled once a frame. Eight units of perimeter in about a second is roughly
    // 0.13 per frame, so a pen that stepped over a corner would miss this tolerance; it has to
    // stop on the corner exactly.
    const bool reached = std::any_of(visited.begin(), visited.end(), [&](const glm::vec3& p) {
      return glm::distance(p, corner) < 1e-3f;
    });
    EXPECT_TRUE(reached) << corner.x << "," << corner.y;
  }
  EXPECT_EQ(ends, 0) << "the fade comes after the drawing";
  EXPECT_GT(RunReveal(), 0);
}

TEST_F(Appear, ASecondAppearReplacesARunningReveal) {
  appear->Appear(Mode::Outline);
  for (int i = 0; i < 20; ++i) Frame();
  appear->Appear(Mode::Full);
  EXPECT_EQ(appear->LastMode(), 2);
  EXPECT_EQ(picture->color.a, 0) << "the new reveal starts from nothing";
  RunReveal();
  // Two more seconds let a leftover end from the replaced reveal show up as a second count.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(ends, 1) << "one end for the reveal that finished";
  EXPECT_FLOAT_EQ(picture->color.a, 1);
}

}  // namespace
