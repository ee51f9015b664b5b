#include "camera/camera_movement.h"

#include <gtest/gtest.h>

#include "../levelplay/game_scene_fixture.h"
#include "camera/cam_behaviour.h"
#include "levelplay/appear_mode.h"
#include "platform/transform.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

namespace {

using Z = Zones::ZonesType;

// The camera alone, with a mini-map display and line, and an appear mode without a level.
struct TopView : ::testing::Test {
  platform::Engine engine;
  CameraMovement* move = nullptr;
  platform::Camera* cam = nullptr;
  platform::ui::RectTransform* display = nullptr;
  platform::ui::RectTransform* canvas = nullptr;
  platform::LineRenderer* mapLine = nullptr;
  AppearMode* appear = nullptr;
  platform::GameObject *hud = nullptr, *dot = nullptr, *game = nullptr, *finish = nullptr,
                       *win = nullptr;
  std::vector<std::pair<std::string, double>> log;  // what happened, at which game time

  void Build(bool shift) {
    engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
    engine.BeginBatch();
    platform::GameObject* camObj = engine.CreateObject("Main Camera");
    camObj->transform().SetPosition(glm::vec3(3, 4, -10));
    camObj->transform().SetEulerZ(40);
    cam = camObj->AddComponent<platform::Camera>();
    cam->orthographicSize = 3.5f;
    move = camObj->AddComponent<CameraMovement>();
    move->Cam = cam;
    move->CamTransform = &camObj->transform();
    move->Follow = false;
    move->SpeedCam = 2;
    move->Shift = 0.2f;
    move->MiniMapShift = shift;
    hud = engine.CreateObject("HUD");
    dot = engine.CreateObject("Dot");
    game = engine.CreateObject("GameTriangles");
    finish = engine.CreateObject("FinishTriangles");
    finish->SetActive(false);
    win = engine.CreateObject("Win");
    win->SetActive(false);
    move->UI = hud;
    move->PlayersObjects = {dot};
    move->GameTriangles = game;
    move->FinishTriangles = finish;
    move->WinParticle = win;

    platform::GameObject* screen = platform::ui::CreateUIObject(engine, "Screen", nullptr);
    screen->GetComponent<platform::ui::RectTransform>()->sizeDelta = {1080, 1920};
    canvas = platform::ui::CreateUIObject(engine, "MainCanvas", &screen->transform())
                 ->GetComponent<platform::ui::RectTransform>();
    canvas->Stretch();
    display = platform::ui::CreateUIObject(engine, "Display", &screen->transform())
                  ->GetComponent<platform::ui::RectTransform>();
    display->anchorMin = display->anchorMax = {1, 1};
    display->anchoredPosition = {-200, -200};
    display->sizeDelta = {1080, 1920};
    display->transform().SetLocalScale(glm::vec3(0.25f, 0.25f, 1));
    move->MainCanvas = canvas;
    move->MiniMapDisplay = display;
    platform::GameObject* mapRoot = engine.CreateObject("Map");
    mapRoot->transform().SetLocalScale(glm::vec3(0.5f));
    mapLine = engine.CreateObject("MapLine", &mapRoot->transform())
                  ->AddComponent<platform::LineRenderer>();
    mapLine->startWidth = mapLine->endWidth = 0.1f;
    move->MiniMapLine = mapLine;

    platform::GameObject* picture = engine.CreateObject("Picture");
    auto* sprite = picture->AddComponent<platform::SpriteRenderer>();
    appear = picture->AddComponent<AppearMode>();
    appear->SpriteRenderer = sprite;
    platform::GameObject* outline = engine.CreateObject("Outline", &picture->transform());
    outline->transform().SetPosition(glm::vec3(1, -1, 0));
    appear->OutlineS = outline->AddComponent<platform::LineRenderer>();
    move->SetAppearMode(appear);
    engine.EndBatch();

    move->InitilizeCamera(sprite, nullptr);
    move->SetMaxCameraSize(10);
    move->switchCam.Add([this] { log.emplace_back("switchCam", engine.time().time); });
    move->switchEnd.Add([this] { log.emplace_back("switchEnd", engine.time().time); });
    appear->switchEnd.Add([this] { log.emplace_back("revealed", engine.time().time); });
  }
  ~TopView() override { engine.UnloadAll(); }
  void Frame() { engine.Frame(1.0 / 60); }
  double When(const std::string& what) const {
    for (auto& [w, t] : log)
      if (w == what) return t;
    return -1;
  }
};

TEST_F(TopView, SwitchFliesTheMapPulsesThenRevealsAndEnds) {
  Build(true);
  const glm::vec2 displayPivot = display->localPivotPosition();
  move->SwitchToTopView();
  EXPECT_FALSE(hud->activeSelf()) << "the HUD goes at once";
  EXPECT_EQ(display->anchorMin, glm::vec2(0.5f));
  EXPECT_NEAR(glm::distance(display->localPivotPosition(), displayPivot), 0, 1e-3)
      << "re-anchored in place";
  EXPECT_EQ(mapLine->transform().parent(), nullptr) << "the map's line leaves the map";

  float peak = 0;
  for (int i = 0; i < 60 * 6 && When("switchEnd") < 0; ++i) {
    Frame();
    peak = std::max(peak, display->transform().localScale().x);
    if (When("switchCam") < 0) {
      EXPECT_TRUE(dot->activeSelf()) << "the dot stays until the camera has arrived";
    }
  }
  // 0.5 s wait, 1 s move, 0.5 s wait, 1/8 s up and 1/8 s down.
  EXPECT_NEAR(When("switchCam"), 2.25, 0.1);
  EXPECT_NEAR(peak, 1.03f, 1e-3) << "the pulse tops out 3% over the full-screen scale";
  EXPECT_FLOAT_EQ(display->transform().localScale().x, 1.0f);
  EXPECT_EQ(display->anchoredPosition, canvas->anchoredPosition);
  EXPECT_NEAR(glm::distance(cam->transform().position(), glm::vec3(0, 2, -10)), 0, 1e-4)
      << "x 0, y = size x shift";
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
  EXPECT_NEAR(std::abs(cam->transform().eulerZ()), 0, 1e-3) << "upright again";
  EXPECT_NEAR(glm::distance(mapLine->transform().position(), glm::vec3(1, -1, 0)), 0, 1e-4)
      << "onto the outline";
  EXPECT_FLOAT_EQ(mapLine->startWidth, 0.1f * 10 / 3.5f);
  EXPECT_FALSE(game->activeSelf());
  EXPECT_TRUE(finish->activeSelf());
  EXPECT_FALSE(dot->activeSelf());
  // No controller: a run of 0 stars still reveals, asking for stars - 1.
  EXPECT_EQ(appear->LastMode(), -1);
  EXPECT_GE(When("revealed") - When("switchCam"), 1.0 + 1.0 - 0.05)
      << "1 s before the reveal, 1 s of fade";
  EXPECT_EQ(When("switchEnd"), When("revealed")) << "the reveal's end is the switch's end";
  EXPECT_TRUE(win->activeSelf());
}

TEST_F(TopView, NothingMovesWhileGameTimeIsFrozen) {
  Build(true);
  move->SwitchToTopView();
  for (int i = 0; i < 50; ++i) Frame();  // past the first wait, into the move
  engine.time().timeScale = 0;
  const glm::vec3 at = cam->transform().position();
  const float size = cam->orthographicSize, roll = cam->transform().eulerZ();
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(cam->transform().position(), at);
  EXPECT_EQ(cam->orthographicSize, size);
  EXPECT_EQ(cam->transform().eulerZ(), roll);
  EXPECT_TRUE(log.empty());
  engine.time().timeScale = 1;
  for (int i = 0; i < 60 * 6 && When("switchEnd") < 0; ++i) Frame();
  EXPECT_GT(When("switchEnd"), 0) << "and it goes on afterwards";
}

TEST_F(TopView, WithoutTheMapFlightThePictureIsStillRevealed) {
  Build(false);
  move->SwitchToTopView();
  for (int i = 0; i < 60 * 6 && When("switchEnd") < 0; ++i) Frame();
  EXPECT_NEAR(When("switchCam"), 1.5, 0.1) << "no pulse: 0.5 s wait and 1 s move";
  EXPECT_GT(When("switchEnd"), When("switchCam"));
  EXPECT_FLOAT_EQ(display->transform().localScale().x, 0.25f) << "the display stays where it was";
}

// The landed map line hands over to the outline in the same place: the outline shows as the
// pen's guide at once, and the camera makes room only once the map has faded, so the two
// never part and the polygon never leaves the screen.
TEST_F(TopView, TheLandedLineHandsOverToTheOutlineWithoutAGap) {
  Build(true);
  auto* raw = display->gameObject()->AddComponent<platform::ui::RawImage>();
  move->MiniMapRaw = raw;
  move->MiniMapFade = 0.3f;
  move->WindowRoom = 0.3f;
  appear->OutlineS->SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  move->SwitchToTopView();
  for (int i = 0; i < 60 * 6 && When("switchCam") < 0; ++i) Frame();
  ASSERT_GT(When("switchCam"), 0);
  EXPECT_TRUE(appear->OutlineS->enabled());
  EXPECT_FLOAT_EQ(appear->OutlineS->startColor.a, appear->GuideAlpha);
  const glm::vec3 at = cam->transform().position();
  for (int i = 0; i < 15; ++i) {
    Frame();
    EXPECT_EQ(cam->transform().position(), at) << "still while the map fades, frame " << i;
  }
  EXPECT_GT(raw->color.a, 0);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(raw->color.a, 0);
  EXPECT_TRUE(appear->OutlineS->enabled()) << "the outline stays through the whole hand-over";
  EXPECT_NE(cam->transform().position(), at) << "then the camera makes room";
}

// The whole finish in the level scene, for each star count.
struct Reveal : GameSceneFixture, ::testing::WithParamInterface<std::pair<Z, int>> {};

TEST_P(Reveal, SwitchThenResultThenRevealForStarsMinusOneThenWinWindow) {
  const auto [zone, stars] = GetParam();
  Load(Square(), 1);
  CameraMovement& move = *G().CameraMovement;
  std::vector<std::string> order;
  move.switchCam.Add([&] { order.push_back("switchCam"); });
  move.switchEnd.Add([&] { order.push_back("switchEnd"); });
  Press();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapIn(zone));
  ASSERT_TRUE(RunUntil([&] { return G().isWin; }, 20));
  AppearMode* appear = G().GetAppearMode();
  ASSERT_NE(appear, nullptr);
  bool windowBeforeEnd = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (appear->LastMode() != -1 &&
            std::find(order.begin(), order.end(), "appear") == order.end())
          order.push_back("appear");
        if (WinWindowOpen() && std::find(order.begin(), order.end(), "switchEnd") == order.end())
          windowBeforeEnd = true;
        return WinWindowOpen();
      },
      20));
  EXPECT_FALSE(windowBeforeEnd);
  EXPECT_EQ(order, (std::vector<std::string>{"switchCam", "appear", "switchEnd"}));
  EXPECT_EQ(G().Progress->GetStarForLevel(), stars);
  EXPECT_EQ(appear->LastMode(), stars - 1);
  EXPECT_FALSE(Dot().gameObject()->activeSelf()) << "the dot is hidden for the reveal";
  // The camera has made room below the picture for the window: the picture's middle is above
  // the screen's.
  EXPECT_FLOAT_EQ(move.Cam->orthographicSize, move.FramedPose().y);
  EXPECT_LT(move.Cam->transform().position().y,
            G().Line->GetResultPicture()->transform().position().y);
}

INSTANTIATE_TEST_SUITE_P(Stars, Reveal,
                         ::testing::Values(std::pair{Z::Red, 1}, std::pair{Z::Orange, 2},
                                           std::pair{Z::Green, 3}));

// An added star in the win window reveals again, on real time, while game time is frozen.
TEST_F(GameSceneFixture, ASecondRevealRunsWhileTheWinWindowHoldsTime) {
  Load(Square(), 1);
  Press();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapIn(Z::Orange));
  ASSERT_TRUE(RunUntil([&] { return WinWindowOpen(); }, 20));
  RunFor(0.5);
  ASSERT_EQ(engine.time().timeScale, 0);
  AppearMode* appear = G().GetAppearMode();
  int ends = 0;
  appear->switchEnd.Add([&] { ++ends; });
  appear->Appear(AppearMode::AppearModeList::Full);
  ASSERT_TRUE(RunUntil([&] { return ends == 1; }, 10));
  EXPECT_FLOAT_EQ(appear->SpriteRenderer->color.a, 1);
  EXPECT_FALSE(appear->Gradient->enabled()) << "the full picture drops the gradient";
}

// The finish goes on without pauses, and the win's burst plays over the window that holds time.
TEST_F(GameSceneFixture, TheWinWindowFollowsTheFinishQuicklyAndItsBurstPlaysOnRealTime) {
  Load(Square(), 1);
  Press();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapIn(Z::Green));
  ASSERT_TRUE(RunUntil([&] { return G().isWin; }, 20));
  const double won = engine.time().realtimeSinceStartup;
  ASSERT_TRUE(RunUntil([&] { return WinWindowOpen(); }, 20));
  EXPECT_LT(engine.time().realtimeSinceStartup - won, 3.5) << "from the finish to the window";
  auto* burst = G().CameraMovement->WinParticle->GetComponent<platform::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  RunFor(0.3);
  ASSERT_EQ(engine.time().timeScale, 0);
  EXPECT_GT(burst->particleCount(), 0);
  RunFor(2.5);
  EXPECT_EQ(burst->particleCount(), 0) << "the burst ran its course while time stood still";
}

// The roll follows long segments only.
TEST_F(GameSceneFixture, ShortSegmentsNeverTurnTheCamera) {
  // The first leg, to the right, is far below 0.3 of the average leg; the next one, down, is long.
  Load({{0, 0}, {0.8f, 0}, {0.8f, -6}, {-5, -6}, {-5, 0}}, 2, 0, Line::Dir::Counterclockwise);
  auto* roll = NotTested::CamBehaviour::instance.get();
  ASSERT_NE(roll, nullptr);
  EXPECT_NEAR(roll->MagnitudeLimit, 0.3f * (0.8f + 6 + 5.8f + 6 + 5) / 5, 1e-3);
  platform::Transform& cam = *roll->Camera;
  Press();
  EXPECT_TRUE(roll->isRotation) << "the first tap turns the roll on";
  RunFor(0.2);
  EXPECT_NEAR(cam.eulerZ(), 0, 1e-4) << "still on the short leg";
  ASSERT_TRUE(TapIn(Z::Green));
  RunFor(0.3);
  const float turned = std::abs(cam.eulerZ());
  EXPECT_GT(turned, 20) << "on the long leg the camera rolls toward pointing it up";
  engine.time().timeScale = 0;
  RunFor(0.5);
  EXPECT_FLOAT_EQ(std::abs(cam.eulerZ()), turned) << "frozen with game time";
}

// The view frames the dot and the checkpoint ahead together in the part of the screen the HUD
// leaves clear, whichever way the camera rolled: on a long leg, and nearing a sharp turn back
// (whose swing towards the next leg would push the checkpoint up under the score or the map).
TEST_F(GameSceneFixture, TheRunViewKeepsTheCheckpointAheadClearOfTheHud) {
  const struct {
    std::vector<glm::vec2> anchors;
    int frames;
  } levels[] = {
      {{{0, 0}, {5, 6}, {10, 0}, {5, -6}}, 150},
      {{{0, 0}, {0, 3.5f}, {0.8f, -8}, {-4, -8}}, 150},
      // A longer leg up into a turn almost straight back: without the view keeping the
      // checkpoint out of the band, the swing puts it under the score near the turn.
      {{{0, 0}, {0, 7}, {0.6f, -7}, {-5, -7}}, 400},
  };
  for (const auto& level : levels) {
    Load(level.anchors, 2);
    CameraMovement& move = *G().CameraMovement;
    ASSERT_GT(move.HudTop, 0);
    Press();
    const float h = move.Cam->orthographicSize;
    for (int frame = 0; frame < level.frames; ++frame) {
      Frame();
      if (frame < 90 || Dot().NextPointIndex != 1) continue;  // the view has settled
      const platform::Transform& cam = move.Cam->transform();
      const float roll = glm::radians(cam.eulerZ());
      const glm::vec2 right(std::cos(roll), std::sin(roll)), up(-right.y, right.x);
      auto inView = [&](glm::vec3 p) {
        const glm::vec2 d = glm::vec2(p - cam.position());
        return glm::vec2(glm::dot(d, right), glm::dot(d, up));
      };
      const glm::vec2 ahead = inView(Dot().NextPoint), dot = inView(Dot().transform().position());
      ASSERT_LT(ahead.y, h * (1 - 2 * move.HudTop))
          << "the checkpoint ahead under the HUD, frame " << frame;
      ASSERT_GT(dot.y, -h * (1 - 2 * move.HudBottom)) << "the dot under the boost button's band";
      ASSERT_LT(std::abs(dot.x), h * 9.0f / 16.0f);
    }
    engine.UnloadAll();
  }
}

}  // namespace
