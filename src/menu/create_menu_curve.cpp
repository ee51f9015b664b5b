/*
 * Lays out a path of level tiles inside a scroll view and switches groups of them on and off as
 * the list moves. LinkScrollAndCreate stores the targets, Build places the tiles, and Attach hangs
 * the curve in the content, where Layout sizes it. From then on LateUpdate adapts to a changed
 * view height and culls. Positions are kept in curve space, and baseY_, set by Layout, shifts them
 * into content space, so it must be current before ContentY or Cull is used.
 */
#include "menu/create_menu_curve.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "menu/extra_level.h"
#include "menu/level_object.h"
#include "menu/menu_line.h"
#include "menu/scroll_effect.h"
#include "menu/tile_visuals.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

float CreateMenuCurve::PreviewScale = 10;

// Expects a fresh curve: tiles_ and groups_ are only appended to, while pointY restarts at StartY.
// Both level indices are inclusive.
void CreateMenuCurve::LinkScrollAndCreate(platform::ui::RectTransform* Content,
                                          platform::ui::ScrollRect* View, int start, int end,
                                          const std::vector<LevelParams>& Params,
                                          const std::vector<PurchaseLevel>& ExtraLevels) {
  StartLevel = start;
  EndLevel = end;
  ScrollViewContent = Content;
  Scroll = View;
  PreviewScale = PreviewScaleCoeff;
  pointY = StartY;
  Build(Params, ExtraLevels);
}

// `at` is in curve units. With GroupSize 16, tiles 0 to 15 share group 0 and tile 16 opens group
// 1. Gives null when there is no template or no tile comes of it.
platform::GameObject* CreateMenuCurve::Place(const platform::Template& tmpl, glm::vec2 at) {
  // Tiles go into groups of GroupSize, switched on and off together as the list scrolls.
  if (tiles_.size() % static_cast<std::size_t>(std::max(1, GroupSize)) == 0) {
    platform::GameObject* g = platform::ui::CreateUIObject(
        engine(), "Group " + std::to_string(groups_.size()), &ParentLevels->transform());
    auto* rt = g->GetComponent<platform::ui::RectTransform>();
    rt->sizeDelta = {0, 0};
    groups_.push_back(g);
    groupSpan_.push_back({at.y * Unit, at.y * Unit});  // curve space: baseY_ is added on use
  }
  platform::GameObject* group = groups_.back();
  // Tiles arrive from bottom to top, so the latest one is the group's upper end. This also keeps
  // the spans in rising order, which the binary search in Cull needs.
  groupSpan_.back().y = at.y * Unit;
  platform::GameObject* tile = tmpl ? engine().Instantiate(tmpl, &group->transform()) : nullptr;
  if (!tile) return nullptr;
  if (auto* rt = tile->GetComponent<platform::ui::RectTransform>()) {
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->anchoredPosition = at * Unit;
    rt->ApplyToTransform();
  }
  tiles_.push_back(tile);
  return tile;
}

// `packs` is a copy on purpose: levels are erased from it as they are placed, and the caller's
// list stays whole.
void CreateMenuCurve::Build(const std::vector<LevelParams>& params,
                            std::vector<PurchaseLevel> packs) {
  auto child = [&](const char* name) {
    platform::GameObject* go = platform::ui::CreateUIObject(engine(), name, &transform());
    go->GetComponent<platform::ui::RectTransform>()->sizeDelta = {0, 0};
    return go;
  };
  if (!ParentPoints) {
    ParentPoints = child("Points");
    // Anchors are data for the follower, never drawn: the UI passes skip an inactive branch.
    ParentPoints->SetActive(false);
  }
  if (!ParentLevels) ParentLevels = child("Levels");

  std::vector<glm::vec2> line;
  pointX = -Width / 2;
  // The first tile adds this same point again, so the line holds one point more than the path has
  // steps.
  line.push_back({pointX, pointY});
  int n = 0;
  // Places one tile and moves one row up. With Width 4.2, Height 1.8 and StartY -1 the tiles land
  // at (-2.1, -1), (2.1, 0.8), (-2.1, 2.6). Main and extra tiles share the counter, so the sides
  // keep alternating across both kinds.
  auto placeAt = [&](const platform::Template& tmpl) {
    const float x = n % 2 == 0 ? -Width / 2 : Width / 2;
    pointX = x;
    if (Curve) {
      platform::GameObject* p =
          engine().CreateObject("Point " + std::to_string(n), &ParentPoints->transform());
      p->transform().SetLocalPosition(glm::vec3(x * Unit, pointY * Unit, 0));
      auto* bp = p->AddComponent<BezierPoint>();
      bp->SetCurve(Curve);
    }
    platform::GameObject* tile = Place(tmpl, {x, pointY});
    ++n;
    line.push_back({x, pointY});
    pointY += Height;
    return tile;
  };

  // With no params this is -1 and the loop is skipped, unless StartLevel is negative.
  const int last = std::min(EndLevel, static_cast<int>(params.size()) - 1);
  for (int f = StartLevel; f <= last; ++f) {
    // Each pass places the first remaining level of the first pack that starts at f, then erases
    // that name from all packs. The erasing ends the loop and shows a shared level once: packs A,
    // B and B, C at the same position give A, B, C, with B under the first pack.
    while (true) {
      PurchaseLevel* pack = nullptr;
      for (PurchaseLevel& p : packs)
        if (p.StartPosition == f && !p.Levels.empty()) {
          pack = &p;
          break;
        }
      if (!pack) break;
      // A copy, because the erase below removes the original while its name is still being
      // compared.
      const LevelParams level = pack->Levels.front();
      PlaceExtra(placeAt(ExtraPoint), *pack, level);
      for (PurchaseLevel& p : packs)
        p.Levels.erase(std::remove_if(p.Levels.begin(), p.Levels.end(),
                                      [&](const LevelParams& l) { return l.Name == level.Name; }),
                       p.Levels.end());
    }
    const LevelParams& record = params[static_cast<std::size_t>(f)];
    // On a pack's own page the records are its levels, and f + 1 turns the index into the number
    // on the plate.
    if (OwnPack) {
      PlaceExtra(placeAt(ExtraPoint), *OwnPack, record, f + 1);
      continue;
    }
    if (platform::GameObject* tile = placeAt(LevelPoint)) {
      if (auto* lo = tile->GetComponent<LevelObject>()) {
        lo->SetParams(record);
        lo->SetGameMode(GameSheduler::GameMode::Arcade);
        lo->SetLevel(f);
        lo->SetPreview(record.FinalPicture);
        lo->SetColors(record.StartColor, record.EndColor);
        lo->ValidateeLevelState();
      }
    }
  }
  for (const PurchaseLevel& p : packs)
    if (!p.Levels.empty())
      core::Log::Warning("CreateMenuCurve: pack \"" + p.BlockName + "\" starts at level " +
                         std::to_string(p.StartPosition) + ", outside this path; not shown");

  if (Line) {
    Line->positions.clear();
    for (glm::vec2 p : line) Line->positions.push_back(p * Unit);
  }
  core::Log::Info("Logo.position");
  if (Logo)
    if (auto* rt = Logo->GetComponent<platform::ui::RectTransform>()) {
      // pointY already stands one row above the last tile, so with Height 1.8 the logo's y is 2.8
      // units above that tile's.
      rt->anchoredPosition = {rt->anchoredPosition.x, (pointY + 1) * Unit};
      rt->ApplyToTransform();
    }
  Attach();
}

void CreateMenuCurve::PlaceExtra(platform::GameObject* tile, const PurchaseLevel& pack,
                                 const LevelParams& level, int number) {
  auto* x = tile ? tile->GetComponent<ExtraLevel>() : nullptr;
  if (!x) return;
  x->SetStarsSprites(pack.ActiveStar, pack.DisabledStar);
  x->Number = number;
  // Every level of a pack is open: on its own page no tile wears the grey frame of a lock.
  if (auto* fx = tile->GetComponent<ScrollEffect>())
    fx->SetFrameSprites(pack.ActiveFrame, number > 0 ? pack.ActiveFrame : pack.DisabledFrame);
  // Params must be set before the calls below: SetLevel reads the stars from them and SetPreview
  // the outline's curve and scale. Number is set earlier because SetLevel chooses by it between
  // number and title.
  x->SetParams(level);
  x->SetGameMode(GameSheduler::GameMode::Extra);
  if (!pack.BlockName.empty()) x->SetLevel(pack.BlockName);
  x->SetPreview(level.FinalPicture);
  x->SetColors(level.StartColor, level.EndColor);
}

platform::ui::RectTransform* CreateMenuCurve::ViewRect() const {
  if (!Scroll) return nullptr;
  return Scroll->viewport ? Scroll->viewport.get()
                          : Scroll->GetComponent<platform::ui::RectTransform>();
}

// Layout comes before the scroll position, which is a fraction of the range that the content's
// size leaves. 0 is the bottom, where the path begins.
void CreateMenuCurve::Attach() {
  if (!ScrollViewContent) return;
  if (transform().parent() != &ScrollViewContent->transform())
    transform().SetParent(&ScrollViewContent->transform(), false);
  Layout();
  if (Scroll) Scroll->SetVerticalNormalizedPosition(0);
}

void CreateMenuCurve::Layout() {
  const float first = StartY;
  // pointY is one row past the last tile once Build is done.
  const float lastY = tiles_.empty() ? StartY : pointY - Height;
  platform::ui::RectTransform* view = ViewRect();
  layoutViewH_ = view ? view->rect().height : 0;
  // The highlight band is the view's middle: the room below the first tile and above the last
  // is at least half a view, so on any screen shape either end of the path can be brought into
  // it (a tall phone's view is more than twice the authored margins).
  const float half = RoomForHighlight ? layoutViewH_ * 0.5f / Unit : 0.0f;
  const float bottom = std::max(BottomMargin, half), top = std::max(TopMargin, half);
  ScrollViewContent->sizeDelta = {0, Unit * (std::abs(lastY - first + ScrollShift) + bottom + top)};
  // The curve's origin sits so the first tile is `bottom` above the content's bottom, centred
  // across the view.
  baseY_ = Unit * (bottom - first);
  if (auto* rt = GetComponent<platform::ui::RectTransform>()) {
    rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, baseY_};
    rt->ApplyToTransform();
  }
  for (std::size_t i = 0; i < tiles_.size(); ++i)
    if (auto* fx = tiles_[i]->GetComponent<ScrollEffect>()) fx->contentY = ContentY(i);
  // Forces Cull to go through every group, since baseY_ may have moved and fresh groups have no
  // known state.
  culled_ = false;
  Cull();
}

void CreateMenuCurve::Relayout() {
  platform::ui::RectTransform* view = ViewRect();
  if (!view || !ScrollViewContent || !Scroll) return;
  const float viewH = view->rect().height;
  if (std::abs(viewH - layoutViewH_) < 0.5f) return;
  // The screen changed shape: the path keeps the same place at the view's middle.
  const float hidden = ScrollViewContent->rect().height - layoutViewH_;
  // The view's middle in curve space, which stays valid when Layout changes baseY_. Content 1766.4
  // high, view 1280, baseY_ 768 and position 0.5 give 243.2 + 640 - 768 = 115.2.
  const float centre =
      Scroll->verticalNormalizedPosition() * std::max(0.0f, hidden) + layoutViewH_ * 0.5f - baseY_;
  Layout();
  const float nowHidden = ScrollViewContent->rect().height - viewH;
  // When the whole content fits there is nothing to scroll, and the division would have no valid
  // divisor.
  if (nowHidden > 0)
    Scroll->SetVerticalNormalizedPosition(
        std::clamp((centre + baseY_ - viewH * 0.5f) / nowHidden, 0.0f, 1.0f));
}

float CreateMenuCurve::ContentY(std::size_t pathIndex) const {
  return baseY_ + (StartY + Height * static_cast<float>(pathIndex)) * Unit;
}

// Relayout goes first so that Cull works with the new baseY_.
void CreateMenuCurve::LateUpdate() {
  Relayout();
  Cull();
}

// Finds the group's tiles by index, so GroupSize must stay as it was when Place filled the groups:
// with 16, group 2 is tiles 32 to 47.
void CreateMenuCurve::BuildVisuals(std::size_t group) {
  const std::size_t size = static_cast<std::size_t>(std::max(1, GroupSize));
  for (std::size_t i = group * size; i < (group + 1) * size && i < tiles_.size(); ++i)
    if (auto* v = tiles_[i]->GetComponent<TileVisuals>()) v->Ensure();
}

void CreateMenuCurve::Cull() {
  if (!Scroll || !ScrollViewContent || groups_.empty()) return;
  platform::ui::RectTransform* view = Scroll->viewport
                                          ? Scroll->viewport.get()
                                          : Scroll->GetComponent<platform::ui::RectTransform>();
  if (!view) return;
  // Takes a point from the view's local space through the canvas into the content's, so the scroll
  // offset is already included.
  const glm::mat3 toContent =
      glm::inverse(ScrollViewContent->LocalToCanvas()) * view->LocalToCanvas();
  const float centre = (toContent * glm::vec3(0, 0, 1)).y;
  // A screen above and below stays on: tiles are ready before they scroll in, pictures load
  // only as they come near.
  const float reach = view->rect().height * 1.5f + Unit * 2;
  const float lo = centre - reach, hi = centre + reach;
  std::size_t glo = groups_.size(), ghi = 0;
  // First group whose top is not below `lo`. The spans are in curve space, hence the subtracted
  // baseY_. From there ghi moves up past each group whose bottom is within `hi`, giving the
  // half-open range glo to ghi.
  auto first = std::lower_bound(groupSpan_.begin(), groupSpan_.end(), lo - baseY_,
                                [](const glm::vec2& s, float y) { return s.y < y; });
  glo = static_cast<std::size_t>(first - groupSpan_.begin());
  ghi = glo;
  while (ghi < groupSpan_.size() && groupSpan_[ghi].x + baseY_ <= hi) ++ghi;
  if (culled_ && glo == groupLo_ && ghi == groupHi_) return;
  // Only the groups that enter or leave the range change (all of them the first time).
  const std::size_t from = culled_ ? std::min(glo, groupLo_) : 0;
  const std::size_t to = culled_ ? std::max(ghi, groupHi_) : groups_.size();
  for (std::size_t g = from; g < to && g < groups_.size(); ++g) {
    const bool on = g >= glo && g < ghi;
    // Parts are built before the group is switched on, so a tile does not appear without them.
    if (on) BuildVisuals(g);
    if (groups_[g]->activeSelf() != on) groups_[g]->SetActive(on);
  }
  groupLo_ = glo;
  groupHi_ = ghi;
  culled_ = true;
}
