/*
 * Tests how windows open, wait for one another, stop game time and close. The WindowQueue tests
 * use bare windows, which show and hide at once, and watch the list behind Window::Launch(), where
 * a window waits if it is opened during another's opening. The AuthoredWindow tests take windows
 * from the scene templates, run frames for their animations and tap at screen points. Both
 * fixtures start by clearing that list, because it is static and shared between tests.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include "menu/menu_sheduler.h"
#include "platform/animator.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "ui/settings_window.h"
#include "ui_fixture.h"

namespace {

// A window whose opening opens others, as a when-enabled step may.
struct Opener : Window {
  std::vector<Window*> others;
  void OnEnable() override {
    // The base goes first, so this window has done its own enabling before the others ask to open.
    // They still ask from inside its OpenWindow(), which is what makes them wait.
    Window::OnEnable();
    for (Window* w : others) w->OpenWindow();
  }
};

struct WindowQueue : UiFixture {
  template <typename W = Window>
  W* Make(const char* name) {
    auto* w = engine.CreateObject(name)->AddComponent<W>();
    // Handed out hidden, so Shown() can turn true only through a later opening.
    w->gameObject()->SetActive(false);
    return w;
  }
  WindowQueue() { Window::Launch().clear(); }
};

bool Shown(Window* w) { return w->gameObject()->activeSelf(); }

}  // namespace

TEST_F(WindowQueue, AWindowOpensAtOnceWhenNoOtherIsOpening) {
  auto* a = Make("A");
  a->OpenWindow();
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(Window::Launch().empty());
}

TEST_F(WindowQueue, AWindowOpenedWhileAnotherOpensWaitsForItsClose) {
  auto* a = Make<Opener>("A");
  auto* b = Make("B");
  a->others = {b};
  a->OpenWindow();
  EXPECT_TRUE(Shown(a));
  EXPECT_FALSE(Shown(b));
  EXPECT_FALSE(Logged("Dequeue B"));
  // B is the only window waiting, so this close opens it and takes it off the list.
  a->CloseWindow();
  EXPECT_FALSE(Shown(a));
  EXPECT_TRUE(Shown(b));
  EXPECT_TRUE(Window::Launch().empty());
  EXPECT_TRUE(Logged("Dequeue B"));
}

TEST_F(WindowQueue, TwoWaitingWindowsStayHiddenUntilTheQueueIsEmptied) {
  auto* a = Make<Opener>("A");
  auto* b = Make("B");
  auto* c = Make("C");
  a->others = {b, c};
  a->OpenWindow();
  ASSERT_EQ(Window::Launch().size(), 2u);
  // With two windows waiting, a close opens neither, unlike the case of one. The list stays
  // filled, and so D below has to wait as well, although no window is up.
  a->CloseWindow();
  EXPECT_FALSE(Shown(b));
  EXPECT_FALSE(Shown(c));
  EXPECT_FALSE(Logged("Dequeue B"));
  auto* d = Make("D");
  d->OpenWindow();
  EXPECT_FALSE(Shown(d)) << "queued behind the two";
  // The first frame of a window that was never active before empties the queue.
  auto* e = Make("E");
  // Activated directly, because OpenWindow() would only put E in the queue behind the others.
  e->gameObject()->SetActive(true);
  Frame();
  EXPECT_TRUE(Window::Launch().empty());
}

TEST_F(WindowQueue, ADestroyedQueuedWindowLeavesTheQueue) {
  {
    // A separate engine, so that leaving the block destroys the window while the list lives on. An
    // entry left in the list would then be a dangling pointer.
    platform::Engine other;
    auto* w = other.CreateObject("W")->AddComponent<Window>();
    w->gameObject()->SetActive(false);
    Window::Launch().push_back(w);
  }
  EXPECT_TRUE(Window::Launch().empty());
}

TEST_F(WindowQueue, TimeStandsStillWhileOpenAndRunsAgainAfterAnyClose) {
  auto* a = Make("A");
  auto* b = Make("B");
  MenuSheduler::ButtonsActive = true;
  a->OpenWindow();
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_FALSE(MenuSheduler::ButtonsActive);
  // A has finished opening by now, so B does not wait and both are up together.
  b->OpenWindow();
  a->CloseWindow();
  EXPECT_TRUE(Shown(b));
  EXPECT_EQ(engine.time().timeScale, 1) << "any close restores time, even with another window open";
  EXPECT_TRUE(MenuSheduler::ButtonsActive);
  b->CloseWindow();
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(WindowQueue, IgnoringTheMenuButtonsLeavesTheFlagAlone) {
  auto* a = Make("A");
  // The flag is tried both ways: opening must not turn true into false, and closing must not turn
  // false into true. Time stops all the same.
  a->SetIgnoreActivateButtons(true);
  MenuSheduler::ButtonsActive = true;
  a->OpenWindow();
  EXPECT_TRUE(MenuSheduler::ButtonsActive);
  EXPECT_EQ(engine.time().timeScale, 0);
  MenuSheduler::ButtonsActive = false;
  a->CloseWindow();
  EXPECT_FALSE(MenuSheduler::ButtonsActive);
}

// Windows as the scene author builds them: backdrop, panel, animations.
struct AuthoredWindow : UiFixture {
  platform::ui::Canvas* canvas = nullptr;
  AuthoredWindow() {
    Window::Launch().clear();
    engine.CreateObject("EventSystem")->AddComponent<platform::ui::EventSystem>();
    canvas = scenes::ui_kit::MakeCanvas(engine, "Windows", 10);
  }
};

TEST_F(AuthoredWindow, OpenAndCloseAnimateOnRealTimeAndTheEndTakesTheWindowDown) {
  SettingsWindow* w = scenes::MakeSettingsWindow(engine, &canvas->transform());
  ASSERT_NE(w->WindowAnimator, nullptr);
  w->OpenWindow();
  EXPECT_EQ(w->WindowAnimator->currentState(), "Open");
  // Half a second of frames. They pass in real time, so the animation can move on although
  // timeScale is 0.
  Frames(30);
  EXPECT_EQ(engine.time().timeScale, 0);
  w->CloseWindow();
  EXPECT_TRUE(Shown(w)) << "stays up while \"Close\" plays";
  // Time returns only when the window has gone down, so the game does not run on behind a window
  // that is still in view.
  EXPECT_EQ(engine.time().timeScale, 0);
  Frames(20);  // 0.33 s of real time while game time stands still
  EXPECT_FALSE(Shown(w));
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(AuthoredWindow, TheBackdropClosesAWindowThePlayerOpenedButNotOneOpenedByEvent) {
  struct Case {
    bool byEvent;
    bool closesOnBackdrop;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.byEvent ? "opened by event" : "opened by a button");
    Window* w =
        scenes::MakeMessageWindow(engine, &canvas->transform(), "Note", "", "Title", "", "Text");
    // Set before the opening, because that is when the window settles whether its backdrop closes
    // it.
    if (c.byEvent) w->SetOpenByEvent();
    w->OpenWindow();
    Frames(20);
    EXPECT_EQ(w->HasBackdropButton(), c.closesOnBackdrop);
    // A tap on the panel never closes; one on the backdrop (near the top edge) may.
    Tap(Centre(Named(w->gameObject(), "Panel")));
    Frames(20);
    EXPECT_TRUE(Shown(w));
    Tap({540, 60});
    Frames(20);
    EXPECT_EQ(Shown(w), !c.closesOnBackdrop);
    // After a backdrop close this is a second close, which must leave the window down. In the
    // other case it is the one that takes the window down before the next turn.
    w->CloseWindow();
    Frames(20);
    EXPECT_FALSE(Shown(w));
  }
}

TEST_F(AuthoredWindow, AWindowFirstOpenedByAButtonKeepsItsBackdropButton) {
  Window* w =
      scenes::MakeMessageWindow(engine, &canvas->transform(), "Note", "", "Title", "", "Text");
  w->OpenWindow();
  Frames(20);
  w->CloseWindow();
  Frames(20);
  // The first opening already gave the backdrop its button. Marking the window as opened by event
  // afterwards does not take it away, so the tap below still closes it.
  w->SetOpenByEvent();
  w->OpenWindow();
  Frames(20);
  Tap({540, 60});
  Frames(20);
  EXPECT_FALSE(Shown(w));
}

TEST_F(AuthoredWindow, TheCloseButtonOfAMessageWindowClosesIt) {
  Window* w =
      scenes::MakeMessageWindow(engine, &canvas->transform(), "Note", "", "Title", "", "Text");
  // Opened by event, the window ignores its backdrop, so only the close button can be what takes
  // it down.
  w->SetOpenByEvent();
  w->OpenWindow();
  Frames(20);
  Tap(Centre(Named(w->gameObject(), "Close")));
  Frames(20);
  EXPECT_FALSE(Shown(w));
}
