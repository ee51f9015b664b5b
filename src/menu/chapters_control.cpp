/*
 * Builds the scrolling level paths of a menu and moves the list to the level to play next. Awake
 * spawns the scroll views with their curves and then a dot for each view; Start begins the scroll
 * to CurrentLevel. That order matters: the dots are counted from Chapters, and the scroll target
 * is read from the tiles' contentY, which the curves set. Scrolling acts on the first view only,
 * and endLevelMove is raised when the movement has run its course or there is no active view to
 * move.
 */
#include "menu/chapters_control.h"

#include <algorithm>
#include <cmath>

#include "levels/purchase_level_keeper.h"
#include "menu/create_menu_curve.h"
#include "menu/level_follow_object.h"
#include "menu/level_object.h"
#include "menu/menu_sheduler.h"
#include "menu/scroll_content.h"
#include "menu/scroll_effect.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

platform::Ref<ChaptersControl> ChaptersControl::instance;
bool ChaptersControl::LastWin = false;

void ChaptersControl::Awake() {
  instance = this;
  if (!Levels.empty()) {
    SpawnCurves();
    SpawnChapterPanel();
  }
}

void ChaptersControl::SpawnCurves() {
  auto workingCopy = [] {
    // The curve builder removes placed levels from these lists, never from the keeper's.
    return PurchaseLevelKeeper::GetLevels();
  };
  // Makes one view with its path. `end` is the index of the last level, inclusive. Without a
  // scroll view and its content there is nothing to hang a path on, so that chapter is left out
  // and gets no dot.
  auto spawn = [&](int end, const std::vector<LevelParams>& levels, const PurchaseLevel* pack) {
    platform::Transform* parent = ChaptersScroll ? &ChaptersScroll->transform() : nullptr;
    platform::GameObject* view =
        ScrollTemplate ? engine().Instantiate(ScrollTemplate, parent) : nullptr;
    auto* scroll = view ? view->GetComponent<platform::ui::ScrollRect>() : nullptr;
    auto* content = view ? view->GetComponent<ScrollContent>() : nullptr;
    if (!scroll || !content) return;
    Chapters.push_back(scroll);
    platform::GameObject* curveObj =
        CurveTemplate ? engine().Instantiate(CurveTemplate, nullptr) : nullptr;
    auto* curve = curveObj ? curveObj->GetComponent<CreateMenuCurve>() : nullptr;
    if (curve) {
      // A pack's own path lays out only that pack: no packs inside it.
      curve->OwnPack = pack;
      curve->LinkScrollAndCreate(content->GetContent(), scroll, 0, end, levels,
                                 pack ? std::vector<PurchaseLevel>{} : workingCopy());
      // The pack is read only while the tiles are built, which is over when the call returns;
      // clearing it leaves no pointer into Levels behind.
      curve->OwnPack = nullptr;
    }
    if (curve && Mode == GameSheduler::GameMode::Arcade) LinkFollower(*curve);
  };
  const bool packs = Mode == GameSheduler::GameMode::Extra;
  if (ChaptersPrefs.empty()) {
    spawn(static_cast<int>(Levels.size()) - 1, Levels.front().Levels,
          packs ? &Levels.front() : nullptr);
  } else {
    // Chapters and level lists are paired by index, and the shorter of the two decides how many
    // views appear.
    for (std::size_t i = 0; i < ChaptersPrefs.size() && i < Levels.size(); ++i)
      spawn(static_cast<int>(Levels[i].Levels.size()) - 1, Levels[i].Levels,
            packs ? &Levels[i] : nullptr);
  }
  // The lock computation is the main list's: pack levels are always open.
  if (MenuSheduler* menu = MenuSheduler::instance.get(); menu && !packs)
    CurrentLevel = menu->CheckOpen();
}

// The menu's follower runs on the main path: it takes this curve's anchors and the anchor of
// each main level's tile, and draws over the tiles.
void ChaptersControl::LinkFollower(CreateMenuCurve& curve) {
  MenuSheduler* menu = MenuSheduler::instance.get();
  LevelFollowObject* follow = menu ? menu->Follow : nullptr;
  // A follower that already has a curve is left alone, so with several chapters the first one
  // whose Curve is set keeps it.
  if (!follow || follow->Curve) return;
  follow->Curve = curve.Curve;
  std::vector<int> anchors;
  for (std::size_t i = 0; i < curve.Tiles().size(); ++i)
    if (auto* lo = curve.Tiles()[i]->GetComponent<LevelObject>()) {
      // The index i counts the tiles of the whole path, packs included: with one pack tile between
      // levels 0 and 1, level 1 gets anchor 2. A -1 marks a number no tile has claimed.
      if (lo->GetLevel() >= static_cast<int>(anchors.size()))
        anchors.resize(static_cast<std::size_t>(lo->GetLevel()) + 1, -1);
      anchors[static_cast<std::size_t>(lo->GetLevel())] = static_cast<int>(i);
    }
  // The table is captured by value because the callback outlives this function. Levels past the
  // end get the last anchor; negative levels and gaps get anchor 0.
  follow->AnchorOfLevel = [anchors](int level) {
    if (level < 0 || anchors.empty()) return 0;
    if (static_cast<std::size_t>(level) >= anchors.size()) return anchors.back();
    return anchors[static_cast<std::size_t>(level)] < 0 ? 0
                                                        : anchors[static_cast<std::size_t>(level)];
  };
  // Follower, trail and points share the curve as parent, so they travel with the path when the
  // list scrolls.
  for (platform::GameObject* go : {follow->FollowObject, follow->Trail})
    if (go) go->transform().SetParent(&curve.transform(), false);
  follow->PointParent = &curve.transform();
}

void ChaptersControl::SpawnChapterPanel() {
  if (Chapters.empty()) {
    if (ChapterText) ChapterText->gameObject()->SetActive(false);
    return;
  }
  if (!ChapterPanel || !ChapterPointTemplate) return;
  for (std::size_t i = 0; i < Chapters.size(); ++i) {
    platform::GameObject* dot =
        engine().Instantiate(ChapterPointTemplate, &ChapterPanel->transform());
    auto* img = dot ? dot->GetComponent<platform::ui::Graphic>() : nullptr;
    if (!img) continue;
    // CurrentChapter starts at 0, so the first dot keeps the template's opacity and the others are
    // half transparent.
    if (i > 0) img->color.a = 0.5f;
    // In a row, centred on the panel.
    if (auto* rt = dot->GetComponent<platform::ui::RectTransform>()) {
      // The step is measured from centre to centre. Three dots of width 20 give a step of 36 and
      // positions -36, 0 and 36.
      const float step = rt->sizeDelta.x * 1.8f;
      rt->anchoredPosition = {
          (static_cast<float>(i) - 0.5f * static_cast<float>(Chapters.size() - 1)) * step, 0};
      rt->ApplyToTransform();
    }
    ChaptersPoints.push_back(img);
  }
}

void ChaptersControl::Start() { ChooseLevel(CurrentLevel); }

platform::ui::ScrollRect* ChaptersControl::GetCurrentScrollGroup() const {
  if (CurrentChapter < 0 || static_cast<std::size_t>(CurrentChapter) >= Chapters.size())
    return nullptr;
  return Chapters[static_cast<std::size_t>(CurrentChapter)];
}

float ChaptersControl::TargetPosition(int Level) const {
  platform::ui::ScrollRect* scroll = Chapters.empty() ? nullptr : Chapters.front();
  if (!scroll || !scroll->content) return 0;
  // The tile's place in the list, centred in the view when the list can scroll that far.
  const ScrollEffect* target = nullptr;
  // Tiles far from the view are switched off with their group, so the search asks for inactive
  // objects as well.
  for (ScrollEffect* fx : engine().FindObjectsOfType<ScrollEffect>(true)) {
    auto* lo = fx->GetComponent<LevelObject>();
    if (lo && lo->Mode == GameSheduler::GameMode::Arcade && lo->GetLevel() == Level) {
      target = fx;
      break;
    }
  }
  if (!target) return 0;
  platform::ui::RectTransform* view = scroll->viewport
                                          ? scroll->viewport.get()
                                          : scroll->GetComponent<platform::ui::RectTransform>();
  const float viewH = view ? view->rect().height : 0;
  const float hidden = scroll->content->rect().height - viewH;
  if (hidden <= 0) return 0;
  // contentY counts from the content's bottom. A tile at 1500 in a view of 1000 over a content of
  // 5000 gives (1500 - 500) / 4000 = 0.25; a tile at 300 would come out negative and is held at 0.
  return std::clamp((target->contentY - viewH * 0.5f) / hidden, 0.0f, 1.0f);
}

// Sets the target position in one step and does not raise endLevelMove. Movement is stopped first,
// or leftover momentum could carry the list away again.
void ChaptersControl::ChooseLevelImmediately(int Level) {
  if (platform::ui::ScrollRect* s = Chapters.empty() ? nullptr : Chapters.front()) {
    s->StopMovement();
    s->SetVerticalNormalizedPosition(TargetPosition(Level));
  }
}

void ChaptersControl::ChooseLevel(int Level) { StartSequence(MainScroll(TargetPosition(Level))); }

core::Sequence ChaptersControl::MainScroll(float Fill) {
  float start = 0;
  if (Fill - TransitionDelta > 0) {
    start = std::clamp(Fill - TransitionDelta, 0.0f, 1.0f);
  } else if (Fill > 0) {
    // A target nearer the bottom than TransitionDelta is approached from 0, a shorter way, so the
    // speed rises to keep the pace: Fill 0.05 with a delta of 0.1 doubles it.
    TransitionSpeed *= TransitionDelta / Fill;
  }
  float t = 0;
  platform::ui::ScrollRect* scroll = Chapters.empty() ? nullptr : Chapters.front();
  // The sequence sleeps between steps and the view may be destroyed meanwhile; the Ref tells,
  // where the raw pointer would dangle.
  platform::Ref<platform::ui::ScrollRect> ref(scroll);
  if (!scroll || !scroll->gameObject()->activeInHierarchy()) {
    endLevelMove.Raise();
    co_return;
  }
  while (true) {
    if (t >= 1) {
      endLevelMove.Raise();
      co_return;
    }
    if (!ref) co_return;
    // With Fill at 0 start is 0 too, so the list is not touched, but t still runs to 1 before the
    // event is raised.
    if (start != Fill) {
      ref->StopMovement();
      ref->SetVerticalNormalizedPosition(start + (Fill - start) * ScrollAccelerate.Evaluate(t));
    }
    t = std::clamp(t + TransitionSpeed * static_cast<float>(time().deltaTime), 0.0f, 1.0f);
    co_await core::Wait::Seconds(0.01);
  }
}
