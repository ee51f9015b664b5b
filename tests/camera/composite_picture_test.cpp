/*
 * Builds a picture with three sprite renderers, one of them coloured by a four-corner gradient
 * effect, and checks that choosing a state shows one renderer and hides the other two. SetColors
 * stores the colours, and each change of state puts them on the effect again. A value outside the
 * known states leaves the picture as it was.
 */
#include "camera/composite_picture.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render.h"

namespace {

using State = CompositePicture::State;
using platform::Color;

struct Composite : ::testing::Test {
  platform::Engine engine;
  CompositePicture* picture = nullptr;
  platform::SpriteRenderer *outline = nullptr, *gradient = nullptr, *full = nullptr;
  platform::GradientSpriteEffect* effect = nullptr;

  Composite() {
    // The tests read component fields and run no frame, so the render system gets by with two null
    // arguments.
    engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
    platform::GameObject* root = engine.CreateObject("Preview");
    picture = root->AddComponent<CompositePicture>();
    outline = engine.CreateObject("Outline", &root->transform())
                  ->AddComponent<platform::SpriteRenderer>();
    platform::GameObject* g = engine.CreateObject("Gradient", &root->transform());
    gradient = g->AddComponent<platform::SpriteRenderer>();
    effect = g->AddComponent<platform::GradientSpriteEffect>();
    full =
        engine.CreateObject("Full", &root->transform())->AddComponent<platform::SpriteRenderer>();
    // Filled by position, so the order of these values must follow the fields of Object.
    picture->Object = {outline, gradient, full, effect, Color::White(), Color::White(), 0};
  }
  // Unloads the objects while the engine is still whole, before its own destructor starts.
  ~Composite() override { engine.UnloadAll(); }
};

TEST_F(Composite, EachStateShowsOnlyItsRendererAndKeepsTheColours) {
  const Color start{1, 0.5f, 0, 1}, end{0, 0.5f, 1, 1};
  // The first colour goes to both top corners and the second to both bottom ones, so the gradient
  // runs downwards.
  picture->SetColors(start, end, 3);
  EXPECT_EQ(effect->topLeft, start);
  EXPECT_EQ(effect->topRight, start);
  EXPECT_EQ(effect->bottomLeft, end);
  EXPECT_EQ(effect->bottomRight, end);
  struct Case {
    State state;
    bool outline, gradient, full;
  };
  for (const Case c :
       {Case{State::Outline, true, false, false}, Case{State::OutlineGradient, false, true, false},
        Case{State::Full, false, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    effect->topLeft = effect->bottomRight = Color::Black();  // changed behind its back
    picture->ActivateState(c.state);
    EXPECT_EQ(outline->enabled(), c.outline);
    EXPECT_EQ(gradient->enabled(), c.gradient);
    EXPECT_EQ(full->enabled(), c.full);
    EXPECT_EQ(effect->topLeft, start) << "the stored colours are applied again";
    EXPECT_EQ(effect->bottomRight, end);
  }
  // The loop ended on Full, so full on and outline off show that the value 7 was ignored.
  picture->InitState(static_cast<State>(7));
  EXPECT_TRUE(full->enabled()) << "an unknown state leaves what is shown";
  EXPECT_FALSE(outline->enabled());
}

TEST_F(Composite, APreviewGoesToAllThreeRenderers) {
  platform::Sprite s;
  s.path = "pictures/lemon_preview.png";
  picture->InitSprite(s);
  for (auto* r : {outline, gradient, full}) EXPECT_EQ(r->sprite.path, s.path);
}

}  // namespace
