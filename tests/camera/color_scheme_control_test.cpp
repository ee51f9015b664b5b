/*
 * Drives ColorSchemeControl inside an engine with one loaded scene and checks which colours reach
 * the camera, sprites, lines, particles and background cycle. Tests build schemes with Scheme and
 * hand them to Make, which sets the control's fields inside a creation batch; closing the batch
 * applies the scheme, so results can be read as soon as Make returns. The camera starts with a
 * known authored colour, and finding it unchanged means no scheme was applied. Random picks draw
 * from LevelRandom, so the seed must be set before Make.
 */
#include "camera/color_scheme_control.h"
#include <algorithm>

#include <gtest/gtest.h>

#include "camera/background_color_change.h"
#include "levelplay/checkpoint_color_set.h"
#include "levelplay/level_random.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace {

using platform::Color;
using Type = ColorSchemeControl::ColorType;

// Gives each element a colour of its own, so a scheme colour sent to the wrong element fails the
// comparison. BackgroundStart and BackgroundEnd are left unassigned, and the background cycle test
// relies on that as its case of a scheme without ends.
ColorSchemeControl::ColorStruct Scheme(Type name, Color background) {
  ColorSchemeControl::ColorStruct c;
  c.name = name;
  c.Background = background;
  c.PlayerWave = Color{0.2f, 0.4f, 0.6f, 1};
  c.ParticleTrail = Color{0.9f, 0.1f, 0.1f, 0.5f};
  c.TopCheckpoint = Color{1, 0, 0, 1};
  c.BottomCheckpoint = Color{0, 1, 0, 1};
  c.MiddleCheckpoint = Color{0, 0, 1, 1};
  c.FinishCircleColor = Color{1, 1, 0, 1};
  c.SecondaryLine = Color{0.5f, 0.5f, 0.5f, 1};
  c.Out = Color{0.3f, 0.6f, 0.9f, 0.8f};
  return c;
}

struct ColorScheme : ::testing::Test {
  platform::Engine engine;
  platform::Camera* cam = nullptr;
  const Color authored{0.01f, 0.02f, 0.03f, 1};

  ColorScheme() {
    engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
    cam = engine.CreateObject("Cam")->AddComponent<platform::Camera>();
    cam->backgroundColor = authored;
  }
  // Runs while the engine member is still alive, so the scene's objects end before the engine
  // does.
  ~ColorScheme() override { engine.UnloadAll(); }

  // Created like the scene author does: fields first, creation call when the batch closes.
  ColorSchemeControl* Make(std::vector<ColorSchemeControl::ColorStruct> colors, bool random,
                           Type chosen, const std::function<void(ColorSchemeControl&)>& wire = {}) {
    engine.BeginBatch();
    auto* c = engine.CreateObject("Scheme")->AddComponent<ColorSchemeControl>();
    c->Colors = std::move(colors);
    c->RandomColor = random;
    c->Color = chosen;
    c->Components.Background = cam;
    // Wiring has to happen before EndBatch: a reference set later would miss the moment the scheme
    // is applied.
    if (wire) wire(*c);
    engine.EndBatch();
    return c;
  }
};

TEST_F(ColorScheme, RandomPickAppliesTheEntryNamedByThePickAndNothingWithoutOne) {
  // Three entries, picked 0..2, but none is named Blue (2): that pick colours nothing.
  const std::vector<ColorSchemeControl::ColorStruct> colors = {
      Scheme(Type::Violet, Color{1, 0, 0, 1}), Scheme(Type::Pink, Color{0, 1, 0, 1}),
      Scheme(Type::DarkBlue, Color{0, 0, 1, 1})};
  bool seen[3] = {false, false, false};
  for (unsigned seed = 0; seed < 40; ++seed) {
    // The previous seed may have painted the camera, and a pick of 2 expects to find the authored
    // colour.
    cam->backgroundColor = authored;
    LevelRandom::Seed(seed);
    ColorSchemeControl* c = Make(colors, true, Type::Red);
    // The pick is a number below the size of Colors, written back into Color in place of the
    // authored Red. It is then matched by name, not by position: pick 2 means Blue, although the
    // entry at index 2 is DarkBlue with a background of its own.
    const int picked = static_cast<int>(c->Color);
    ASSERT_GE(picked, 0);
    ASSERT_LE(picked, 2) << "seed " << seed;
    seen[std::clamp(picked, 0, 2)] = true;
    const Color expected = picked == 0   ? Color{1, 0, 0, 1}
                           : picked == 1 ? Color{0, 1, 0, 1}
                                         : authored;
    EXPECT_EQ(cam->backgroundColor, expected) << "seed " << seed << " picked " << picked;
    engine.DestroyImmediate(c->gameObject());
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "every index is reachable";

  // The same seed picks the same scheme: runs repeat.
  LevelRandom::Seed(7);
  const Type first = Make(colors, true, Type::Red)->Color;
  LevelRandom::Seed(7);
  EXPECT_EQ(Make(colors, true, Type::Red)->Color, first);
}

TEST_F(ColorScheme, AuthoredChoiceWithoutEntryLeavesEverythingAndEmptyListIsSafe) {
  Make({Scheme(Type::Violet, Color{1, 0, 0, 1})}, false, Type::Blue);
  EXPECT_EQ(cam->backgroundColor, authored);
  // A failed expectation does not stop the test, so this reset keeps the empty list case
  // independent of the first one.
  cam->backgroundColor = authored;
  ColorSchemeControl* random = Make({}, true, Type::Pink);
  EXPECT_EQ(random->Color, Type::Pink) << "nothing to pick from: the authored value stays";
  EXPECT_EQ(cam->backgroundColor, authored);
}

TEST_F(ColorScheme, AppliesEachElementThatExists) {
  auto* wave = engine.CreateObject("Wave")->AddComponent<platform::SpriteRenderer>();
  auto* trail = engine.CreateObject("Trail")->AddComponent<platform::ParticleSystem>();
  auto* secondary = engine.CreateObject("Secondary")->AddComponent<platform::LineRenderer>();
  auto* finish = engine.CreateObject("Finish")->AddComponent<platform::SpriteRenderer>();
  platform::GameObject* point = engine.CreateObject("Checkpoint");
  auto* set = point->AddComponent<CheckpointColorSet>();
  set->Top =
      engine.CreateObject("Top", &point->transform())->AddComponent<platform::SpriteRenderer>();
  set->Bottom =
      engine.CreateObject("Bottom", &point->transform())->AddComponent<platform::SpriteRenderer>();
  set->Inline =
      engine.CreateObject("Inline", &point->transform())->AddComponent<platform::SpriteRenderer>();
  point->SetActive(false);  // inactive checkpoints are coloured too

  const ColorSchemeControl::ColorStruct s = Scheme(Type::Red, Color{0.5f, 0, 0, 1});
  // The Violet entry comes first with a white background, so taking the first entry instead of the
  // named one would show up.
  Make({Scheme(Type::Violet, Color{1, 1, 1, 1}), s}, false, Type::Red, [&](ColorSchemeControl& c) {
    c.Components.PlayerWave = wave;
    c.Components.ParticleTrail = trail;
    // The same renderer is both an Out component and the second line component, so it must receive
    // two colours: SecondaryLine at its ends and Out in its material tint.
    c.Components.Out = {secondary};
    c.SetLineComponents(nullptr, secondary);
    c.SetFinish(finish);
  });
  EXPECT_EQ(cam->backgroundColor, s.Background) << "only the entry named Red";
  // The scheme's (0.2, 0.4, 0.6, 1) has to arrive as (0.2, 0.4, 0.6, 0).
  EXPECT_EQ(wave->color, s.PlayerWave.WithAlpha(0))
      << "the wave keeps its colour but starts invisible";
  EXPECT_TRUE(trail->colorOverLifetimeEnabled);
  EXPECT_EQ(trail->colorOverLifetime.Evaluate(0.3f), s.ParticleTrail);
  EXPECT_EQ(secondary->startColor, s.SecondaryLine);
  EXPECT_EQ(secondary->endColor, s.SecondaryLine);
  EXPECT_EQ(secondary->material.GetColor("_TintColor"), s.Out);
  EXPECT_EQ(finish->color, s.FinishCircleColor);
  EXPECT_EQ(set->Top->color, s.TopCheckpoint);
  EXPECT_EQ(set->Bottom->color, s.BottomCheckpoint);
  EXPECT_EQ(set->Inline->color, s.MiddleCheckpoint);
}

TEST_F(ColorScheme, BackgroundCycleTakesTheSchemeEndsOnlyWhenGiven) {
  auto* cycle = engine.CreateObject("Back")->AddComponent<BackgroundColorChange>();
  const platform::Gradient own({{Color{0.1f, 0.1f, 0.1f, 1}, 0}}, {{1, 0}});
  cycle->StartColor = cycle->EndColor = own;
  ColorSchemeControl::ColorStruct with = Scheme(Type::Pink, Color{0, 0, 0, 1});
  with.BackgroundStart =
      platform::Gradient({{Color{1, 0, 0, 1}, 0}, {Color{0, 0, 1, 1}, 1}}, {{1, 0}});
  with.BackgroundEnd =
      platform::Gradient({{Color{0, 1, 0, 1}, 0}, {Color{1, 1, 0, 1}, 1}}, {{1, 0}});
  Make({Scheme(Type::Violet, Color{0, 0, 0, 1})}, false, Type::Violet,
       [&](ColorSchemeControl& c) { c.Components.BackgroundCycle = cycle; });
  EXPECT_EQ(cycle->StartColor.Evaluate(0), own.Evaluate(0))
      << "a scheme without ends keeps the scene's";
  Make({with}, false, Type::Pink,
       [&](ColorSchemeControl& c) { c.Components.BackgroundCycle = cycle; });
  // The two gradients differ at both sampled points: at 0 the start is red and the end green, at 1
  // the start is blue and the end yellow. Swapped gradients would fail both checks.
  EXPECT_EQ(cycle->StartColor.Evaluate(0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(cycle->EndColor.Evaluate(1), (Color{1, 1, 0, 1}));
}

}  // namespace
