/*
 * Sends pointer input through the event system and checks which object is hit and which callbacks
 * arrive in what order. A target is an Image, which gives the raycast something to hit, plus a
 * recorder that writes "name.event" into one log held by the fixture. A single comparison of that
 * log covers both the receivers and their order. The raycast and mask tests send no input and ask
 * the UI directly what lies at a canvas point.
 */
#include "platform/ui/event_system.h"

#include <string>
#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

// Records every event it gets, tagged with its object's name.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
  // Target points this at the fixture's log before any input is sent, because Say writes straight
  // through it.
  std::vector<std::string>* log = nullptr;
  void Say(const char* what) { log->push_back(gameObject()->name() + "." + what); }
  void OnPointerDown(PointerEventData&) override { Say("down"); }
  void OnPointerUp(PointerEventData&) override { Say("up"); }
  void OnPointerClick(PointerEventData&) override { Say("click"); }
  void OnBeginDrag(PointerEventData&) override { Say("begin"); }
  void OnDrag(PointerEventData&) override { Say("drag"); }
  void OnEndDrag(PointerEventData&) override { Say("end"); }
};

struct EventSystemTest : UiFixture {
  std::vector<std::string> log;
  Recorder* Target(const std::string& name, glm::vec2 pos, glm::vec2 size,
                   Transform* parent = nullptr) {
    RectTransform* rt = Make(name, pos, size, parent);
    rt->gameObject()->AddComponent<Image>();
    auto* r = rt->gameObject()->AddComponent<Recorder>();
    r->log = &log;
    return r;
  }
  // A miss gives a null object, which is turned into "none" so that it can be compared like a
  // name.
  std::string HitName(glm::vec2 c) {
    GameObject* go = ui->Raycast(engine, Px(c)).gameObject();
    return go ? go->name() : "none";
  }
};

TEST_F(EventSystemTest, RaycastPicksTheTopmostVisibleTarget) {
  Target("back", {0, 0}, {400, 400});
  Recorder* front = Target("front", {100, 0}, {100, 100});  // later sibling: on top
  Recorder* ghost = Target("ghost", {-100, 0}, {100, 100});
  ghost->GetComponent<Image>()->raycastTarget = false;
  Recorder* hidden = Target("hidden", {0, 150}, {100, 100});
  hidden->gameObject()->SetActive(false);
  Recorder* child = Target("child", {0, 0}, {40, 40}, &front->transform());  // x 80..120 on canvas

  EXPECT_EQ(HitName({0, 0}), "back");
  // x = 130 is on front (50..150) but past the child, which ends at 120. At x = 100 both are under
  // the point and the child wins over its parent.
  EXPECT_EQ(HitName({130, 0}), "front");
  EXPECT_EQ(HitName({100, 0}), "child");
  EXPECT_EQ(HitName({-100, 0}), "back") << "raycastTarget false is looked through";
  EXPECT_EQ(HitName({0, 150}), "back") << "inactive objects are skipped";
  EXPECT_EQ(HitName({300, 0}), "none");
  child->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(HitName({100, 0}), "front") << "a disabled graphic is not hit";

  // A canvas with a higher sorting order is hit first, whatever the creation order.
  Canvas* over = MakeCanvas("Over", 5);
  Target("overlay", {0, 0}, {50, 50}, &over->transform());
  EXPECT_EQ(HitName({0, 0}), "overlay");
  // The new order counts for the very next raycast, with no frame in between. At -1 the canvas
  // falls below the fixture's own, so the same point hits back again.
  over->sortingOrder = -1;
  EXPECT_EQ(HitName({0, 0}), "back");
}

TEST_F(EventSystemTest, TapDeliversDownUpClickToTheNearestHandler) {
  Recorder* panel = Target("panel", {0, 0}, {400, 400});
  RectTransform* label = Make("label", {0, 0}, {50, 50}, &panel->transform());
  label->gameObject()->AddComponent<Image>();  // no handler: the parent takes it
  std::vector<std::pair<glm::vec2, bool>> downs;
  events->pointerDown.Add([&](glm::vec2 p, bool onUi) { downs.push_back({p, onUi}); });

  Tap({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"panel.down", "panel.up", "panel.click"}));
  // Beyond the panel, whose right edge is at x = 200. pointerDown still fires there, with the flag
  // false and the position in pixels rather than canvas units.
  Tap({500, 0});
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_TRUE(downs[0].second);
  EXPECT_FALSE(downs[1].second);
  EXPECT_EQ(downs[1].first, Px({500, 0}));
}

TEST_F(EventSystemTest, DragPastTheThresholdThenRelease) {
  Target("area", {0, 0}, {800, 800});
  Down({0, 0});
  Move({0, 5});  // under 10 px: still a press
  EXPECT_EQ(log, (std::vector<std::string>{"area.down"}));
  // The first move past the threshold brings both begin and drag, the next one drag alone. The
  // release is still on the pressed object, so a click comes too, between up and end.
  Move({0, 40});
  Move({0, 80});
  Up({0, 80});
  EXPECT_EQ(log, (std::vector<std::string>{"area.down", "area.begin", "area.drag", "area.drag",
                                           "area.up", "area.click", "area.end"}));
}

TEST_F(EventSystemTest, DisabledDispatcherBlocksInputUntilEnabledAgain) {
  Target("button", {0, 0}, {200, 200});
  int downs = 0;
  events->pointerDown.Add([&](glm::vec2, bool) { ++downs; });
  // Off also silences the pointerDown listeners, not just the handlers under the finger. The
  // blocked tap leaves nothing behind: the next one logs exactly down, up and click.
  events->SetEnabled(false);
  Tap({0, 0});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(downs, 0);
  events->SetEnabled(true);
  Tap({0, 0});
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(downs, 1);

  // Switching input off mid-press releases without a click.
  log.clear();
  Down({0, 0});
  events->SetEnabled(false);
  Up({0, 0});
  // The held object still gets its up, so a handler that pairs down with up is not left in the
  // pressed state.
  EXPECT_EQ(log, (std::vector<std::string>{"button.down", "button.up"}));
}

TEST_F(EventSystemTest, ClipOfAMaskHidesContentOutsideIt) {
  RectTransform* view = Make("view", {0, 0}, {200, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  // Ends at y = 50, so the point at y = 90 can hit just the spill. At y = 150 the spill is cut off
  // by the mask, and the view has no Image of its own to be hit instead.
  Target("inside", {0, 0}, {100, 100}, &view->transform());
  Target("spill", {0, 200}, {100, 300}, &view->transform());  // y 50..350, view ends at 100
  EXPECT_EQ(HitName({0, 90}), "spill");
  EXPECT_EQ(HitName({0, 150}), "none");
}

}  // namespace
}  // namespace uitest
