// Toasts (one at a time, fading after their delay) and one-time popups.
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/ui.h"
#include "services/one_time_event.h"
#include "services/toast.h"
#include "services/toast_replacer.h"
#include "services_fixture.h"

namespace {

struct ToastTest : ServicesFixture {
  std::vector<ToastReplacer*> made;

  Toast* MakeToast(float delay, float speed) {
    auto* go = engine.CreateObject("Toast");
    auto* toast = go->AddComponent<Toast>();
    toast->Parent = &go->transform();
    toast->ToastReplace.build = [this, delay, speed](platform::Engine& e,
                                                     platform::Transform* parent) {
      auto* panel = e.CreateObject("Panel", parent);
      auto* back = panel->AddComponent<platform::ui::Image>();
      auto* inner = e.CreateObject("Inner", &panel->transform());
      auto* text = inner->AddComponent<platform::ui::Text>();
      auto* r = inner->AddComponent<ToastReplacer>();
      r->Background = back;
      r->Text = text;
      r->Delay = delay;
      r->Speed = speed;
      made.push_back(r);
      return panel;
    };
    return toast;
  }
};

TEST_F(ToastTest, OnlyTheFirstOfTwoToastsShowsAndItFadesAboutTwentyStepsAfterItsDelay) {
  Toast::instance = nullptr;
  Toast* toast = MakeToast(1.0f, 0.05f);
  Toast::CallToast("first");
  Toast::CallToast("second");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Text->text, "first");
  Frames(59);  // just under the delay of game time
  ASSERT_TRUE(toast->Buffer);
  EXPECT_EQ(made[0]->FadeSteps(), 0);
  engine.time().timeScale = 0;  // a window holds game time: the delay waits
  Frames(120);
  EXPECT_EQ(made[0]->FadeSteps(), 0);
  engine.time().timeScale = 1;
  int frames = 0;
  // The faded toast destroys its replacer: its count is read while it lives.
  platform::Ref<ToastReplacer> first(made[0]);
  int fadeSteps = 0;
  while (toast->Buffer && frames < 200) {
    Frames(1);
    ++frames;
    if (first) fadeSteps = first->FadeSteps();
  }
  EXPECT_FALSE(toast->Buffer);
  EXPECT_GE(fadeSteps, 19);
  EXPECT_LE(fadeSteps, 21);
  Toast::CallToast("third");  // the slot is free again
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]->Text->text, "third");
  // A second Toast removes itself.
  // Watched through its object: the copy may be gone before AddComponent returns.
  platform::GameObject* copyObject = engine.CreateObject("Toast2");
  const platform::Ref<platform::GameObject> copy(copyObject);
  copyObject->AddComponent<Toast>();
  Frames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(Toast::instance.get(), toast);
  engine.UnloadAll();
  Toast::CallToast("no instance");  // nothing, no crash
}

TEST_F(ToastTest, OneTimePopupsShowOnceAndWaitForTheirLaunchFlag) {
  struct Case {
    const char* launchKey;
    int launchValue;  // -1: not stored
    bool shows;
  } cases[] = {
      {"", -1, true}, {"Tutorial", 0, false}, {"Tutorial", -1, false}, {"Tutorial", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.launchKey + std::to_string(c.launchValue));
    prefs.DeleteAll();
    if (c.launchValue >= 0) prefs.SetInt(c.launchKey, c.launchValue);
    auto enable = [&] {
      engine.BeginBatch();
      auto* go = engine.CreateObject("Hint");
      go->SetActive(false);
      auto* once = go->AddComponent<OneTimeEvent>();
      once->keyEvent = "Hint.Shown";
      once->launchKeyEvent = c.launchKey;
      engine.EndBatch();
      go->SetActive(true);
      const bool visible = go->activeSelf();
      engine.DestroyImmediate(go);
      return visible;
    };
    EXPECT_EQ(enable(), c.shows);
    EXPECT_EQ(prefs.GetInt("Hint.Shown"), c.shows ? 1 : 0)
        << "a hidden popup keeps its one showing";
    EXPECT_FALSE(enable()) << "never twice";
  }
}

}  // namespace
