/*
 * Picks one tile of the shown list as active each frame, the lowest one inside the middle band,
 * and eases the tiles near the view towards their active or resting look. Update adopts the
 * current list, converts the view's centre to content space and hands the range of near tiles to
 * Refresh, which records its choice in currentLevelI. EnableCentering starts a sequence that moves
 * the scroll position until a given tile reaches the inner band. Both paths measure through ViewY,
 * so contentToView_ has to be current before they ask.
 */
#include "menu/levels_scroll_effects.h"

#include <algorithm>
#include <cmath>

#include "menu/chapters_control.h"
#include "menu/scroll_effect.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/scroll_rect.h"

platform::Ref<LevelsScrollEffects> LevelsScrollEffects::instance;

void LevelsScrollEffects::Awake() {
  if (!instance) instance = this;
}

void LevelsScrollEffects::Adopt(platform::ui::ScrollRect* list) {
  scrollRect = list;
  levelObjects.clear();
  // The saved range indexes the old vector, so it is reset together with it.
  lo_ = hi_ = 0;
  currentLevelI = 0;
  if (!list || !list->content) return;
  levelObjects = list->content->gameObject()->GetComponentsInChildren<ScrollEffect>(true);
  // The curve places tiles bottom to top; the range search relies on that order.
  std::stable_sort(
      levelObjects.begin(), levelObjects.end(),
      [](const ScrollEffect* a, const ScrollEffect* b) { return a->contentY < b->contentY; });
}

float LevelsScrollEffects::ViewY(const ScrollEffect& tile) const {
  // With unit 128, a tile at content y 1280 and the view's centre at 1152 gives 1.0, one curve
  // unit above the centre.
  return (tile.contentY - contentToView_) / unit;
}

void LevelsScrollEffects::SetActive(ScrollEffect& tile, bool active, float blend) {
  platform::Transform& t = tile.transform();
  const glm::vec3 target = defaultScale * (active ? sizeActive : sizeInactive);
  // A blend below 1 covers that share of the remaining distance: 0.08 takes a scale of 1.0 heading
  // for 1.2 to 1.016. A blend of 1 sets the target exactly.
  t.SetLocalScale(blend >= 1 ? target : t.localScale() + (target - t.localScale()) * blend);
  if (active) {
    tile.ActiveHexSprite();
    tile.ActiveHexAlpha();
  } else {
    tile.DisableHexSprite();
    tile.DisableHexAlpha();
  }
}

void LevelsScrollEffects::Update() {
  platform::ui::ScrollRect* list = scroll;
  if (chaptersControl) list = chaptersControl->GetCurrentScrollGroup();
  if (list != scrollRect) Adopt(list);
  if (!scrollRect || levelObjects.empty() || !scrollRect->content) return;
  platform::ui::RectTransform* view = scrollRect->viewport
                                          ? scrollRect->viewport.get()
                                          : scrollRect->GetComponent<platform::ui::RectTransform>();
  platform::ui::RectTransform* content = scrollRect->content.get();
  if (!view) return;
  // The third component of 1 marks a point, so the translation, and with it the scroll offset, is
  // applied.
  const glm::mat3 toContent = glm::inverse(content->LocalToCanvas()) * view->LocalToCanvas();
  contentToView_ = (toContent * glm::vec3(0, 0, 1)).y;
  // Two extra units on each side let tiles ease before they come into sight: a view 1920 high
  // gives 960 + 256 = 1216 around the centre.
  const float half = view->rect().height * 0.5f + unit * 2.0f;
  auto below = [](const ScrollEffect* fx, float y) { return fx->contentY < y; };
  const std::size_t lo = static_cast<std::size_t>(
      std::lower_bound(levelObjects.begin(), levelObjects.end(), contentToView_ - half, below) -
      levelObjects.begin());
  const std::size_t hi = static_cast<std::size_t>(
      std::lower_bound(levelObjects.begin(), levelObjects.end(), contentToView_ + half, below) -
      levelObjects.begin());
  // Tiles that left the range go straight to their resting look (they are off screen).
  for (std::size_t i = lo_; i < hi_ && i < levelObjects.size(); ++i)
    if ((i < lo || i >= hi) && levelObjects[i]) SetActive(*levelObjects[i], false, 1);
  // Stored only now, because the loop above needs the previous frame's range.
  lo_ = lo;
  hi_ = hi;
  const float dt = static_cast<float>(time().unscaledDeltaTime);
  // The clamp stops a long frame from overshooting: 0.5 s at speed 5 would be 2.5 and becomes a
  // plain jump to the target.
  Refresh(lo, hi, std::clamp(resizeSpeed * dt, 0.0f, 1.0f));
}

void LevelsScrollEffects::Refresh(std::size_t lo, std::size_t hi, float blend) {
  // The highlighted tile is the lowest one inside the band; the walk runs top-down in the
  // list's own order (bottom of the screen first), as the path does.
  int active = -1;
  for (std::size_t i = lo; i < hi; ++i) {
    ScrollEffect* fx = levelObjects[i];
    if (!fx) continue;
    if (active < 0 && std::abs(ViewY(*fx)) <= activeZone * 0.5f) active = static_cast<int>(i);
  }
  // Between two tiles the last highlighted one stays lit, as long as it is still in range.
  if (active < 0 && currentLevelI >= static_cast<int>(lo) && currentLevelI < static_cast<int>(hi))
    active = currentLevelI;
  for (std::size_t i = lo; i < hi; ++i) {
    ScrollEffect* fx = levelObjects[i];
    if (!fx) continue;
    const bool on = static_cast<int>(i) == active;
    SetActive(*fx, on, blend);
    if (on) currentLevelI = static_cast<int>(i);
  }
}

void LevelsScrollEffects::EnableCentering(ScrollEffect* tile) {
  // Cleared before the tile is checked, so a null or unknown tile still ends a scroll already
  // under way.
  isCentering = false;
  auto it = std::find(levelObjects.begin(), levelObjects.end(), tile);
  if (!tile || it == levelObjects.end()) return;
  if (centering_) StopSequence(centering_);
  centering_ = StartSequence(Centering(static_cast<std::size_t>(it - levelObjects.begin())));
}

core::Sequence LevelsScrollEffects::Centering(std::size_t target) {
  co_await core::Wait::Frame();
  isCentering = true;
  const int t = static_cast<int>(target);
  if (currentLevelI == t) {
    isCentering = false;
    co_return;
  }
  // Indices rise with content y, so a higher index means scrolling towards the top, where the
  // normalized position is 1.
  const float dir = currentLevelI < t ? 1.0f : -1.0f;
  while (isCentering && scrollRect && target < levelObjects.size() && levelObjects[target]) {
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    const float pos = scrollRect->verticalNormalizedPosition();
    // The speed is a share of the whole scroll range per second: at 0.15 a full pass takes about
    // 6.7 s, however long the list.
    const float next = std::clamp(pos + centeringSpeed * dt * dir, 0.0f, 1.0f);
    scrollRect->SetVerticalNormalizedPosition(next);
    // The scroll has just moved the content, so the centre is worked out again before ViewY is
    // used.
    platform::ui::RectTransform* view =
        scrollRect->viewport ? scrollRect->viewport.get()
                             : scrollRect->GetComponent<platform::ui::RectTransform>();
    if (view && scrollRect->content) {
      const glm::mat3 toContent =
          glm::inverse(scrollRect->content->LocalToCanvas()) * view->LocalToCanvas();
      contentToView_ = (toContent * glm::vec3(0, 0, 1)).y;
    }
    // An unchanged position also ends the loop; otherwise a tile too close to the list's end to
    // reach the band would keep it running.
    if (std::abs(ViewY(*levelObjects[target])) <= centeringZone * 0.5f || next == pos)
      isCentering = false;
    co_await core::Wait::Frame();
  }
  centering_ = 0;
}
