/*
 * Checks how a FollowersCrossed pair trades places when it turns, and how it fades in and out. The
 * fixture sets the two followers at mirrored offsets, and each test calls the component and then
 * uses Run to let time pass. The first SetRotation only sets the pair up; a later one starts a
 * swap, and SwapCor stays nonzero until that swap is done.
 */
#include "levelplay/followers_crossed.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/transform.h"

namespace {

struct Followers : ::testing::Test {
  platform::Engine engine;
  FollowersCrossed* crossed = nullptr;

  Followers() {
    engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
    engine.BeginBatch();
    platform::GameObject* root = engine.CreateObject("Followers");
    crossed = root->AddComponent<FollowersCrossed>();
    for (int i = 0; i < 2; ++i) {
      platform::GameObject* f = engine.CreateObject("F", &root->transform());
      // Mirrored offsets let a finished swap show as a plain exchange of signs.
      f->transform().SetLocalPosition(glm::vec3(i == 0 ? -0.2f : 0.2f, 0, 0));
      auto* sprite = f->AddComponent<platform::SpriteRenderer>();
      auto* trail = f->AddComponent<platform::TrailRenderer>();
      (i == 0 ? crossed->Follower1 : crossed->Follower2) = &f->transform();
      (i == 0 ? crossed->FollowerSprite1 : crossed->FollowerSprite2) = sprite;
      (i == 0 ? crossed->FollowerTrail1 : crossed->FollowerTrail2) = trail;
    }
    crossed->SwapCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    engine.EndBatch();
  }
  ~Followers() override { engine.UnloadAll(); }
  void Run(double s) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
  }
};

TEST_F(Followers, TurnsSwapOnceAtATimeAfterTheSetUpTurn) {
  EXPECT_EQ(crossed->FollowerSprite1->color.a, 0) << "hidden until the streak";
  EXPECT_FALSE(crossed->FollowerTrail1->emitting);
  crossed->SetRotation(glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(crossed->StartGame);
  EXPECT_EQ(crossed->SwapCor, 0u) << "the set-up turn swaps nothing";
  crossed->SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1)));
  const core::SequenceId first = crossed->SwapCor;
  EXPECT_NE(first, 0u);
  Run(0.2);
  crossed->SetRotation(glm::angleAxis(2.0f, glm::vec3(0, 0, 1)));
  EXPECT_EQ(crossed->SwapCor, first) << "a turn during a swap starts none";
  // This brings the time to 0.6 s after the first turn. A swap restarted by the second turn at 0.2
  // s would run until 0.7 s and still hold SwapCor here.
  Run(0.4);
  EXPECT_EQ(crossed->SwapCor, 0u) << "a swap lasts half a second";
  EXPECT_NEAR(crossed->Follower1->localPosition().x, 0.2f, 1e-5) << "the two changed sides";
  EXPECT_NEAR(crossed->Follower2->localPosition().x, -0.2f, 1e-5);
  EXPECT_NEAR(crossed->transform().eulerZ(), glm::degrees(2.0f), 1e-3)
      << "and the pair turned with the dot";
}

TEST_F(Followers, FadeInOnlyFromHiddenAndOutOnlyFromShown) {
  crossed->AppearFollowing();
  Run(0.3);
  EXPECT_FLOAT_EQ(crossed->FollowerSprite1->color.a, 1);
  EXPECT_TRUE(crossed->FollowerTrail2->emitting);
  crossed->AppearFollowing();  // already shown: nothing changes
  // Three frames are enough to catch a restarted fade, which would show an alpha below 1.
  Run(0.05);
  EXPECT_FLOAT_EQ(crossed->FollowerSprite2->color.a, 1);
  crossed->DisappearFollowing(2);
  EXPECT_FALSE(crossed->FollowerTrail1->emitting) << "the tail stops first";
  // At speed 2 the fade lasts 0.5 s, so 0.25 s is halfway. Each frame changes alpha by about
  // 0.033, and the tolerance covers one frame of drift.
  Run(0.25);
  EXPECT_NEAR(crossed->FollowerSprite1->color.a, 0.5f, 0.05f);
  Run(0.3);
  EXPECT_FLOAT_EQ(crossed->FollowerSprite1->color.a, 0);
}

}  // namespace
