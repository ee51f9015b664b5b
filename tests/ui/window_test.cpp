#include "ui/window.h"

#include <gtest/gtest.h>

#include "ui/ui_elements.h"

namespace {

struct Opener : Window {
  Window* other = nullptr;
  void OnEnable() override {
    Window::OnEnable();
    if (other) other->OpenWindow();
  }
};

}  // namespace

TEST(Window, AWindowOpenedWhileAnotherOpensWaitsForItsClose) {
  platform::Engine engine;
  auto* a = engine.CreateObject("A")->AddComponent<Opener>();
  auto* b = engine.CreateObject("B")->AddComponent<Window>();
  a->gameObject()->SetActive(false);
  b->gameObject()->SetActive(false);
  Window::Launch().clear();
  a->other = b;
  a->OpenWindow();
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);
  a->CloseWindow();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_TRUE(Window::Launch().empty());
  b->CloseWindow();
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST(Window, ADestroyedQueuedWindowLeavesTheQueue) {
  Window::Launch().clear();
  {
    platform::Engine engine;
    auto* w = engine.CreateObject("W")->AddComponent<Window>();
    w->gameObject()->SetActive(false);
    Window::Launch().push_back(w);
  }
  EXPECT_TRUE(Window::Launch().empty());
}

TEST(UIElements, ScoreAndTimerTexts) {
  platform::Engine engine;
  auto* ui = engine.CreateObject("HUD")->AddComponent<UIElements>();
  ui->SetScore(12.2f, 44.5f);
  EXPECT_EQ(ui->ScoreText(), "13/45");
  ui->SetTimer(0);
  EXPECT_EQ(ui->TimerText(), "Go!");
  ui->SetTimer(3);
  EXPECT_EQ(ui->TimerText(), "3");
}
