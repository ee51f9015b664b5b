#pragma once
// Builds one scroll view's zig-zag path: the main tiles in catalog order, alternately left and
// right and one row higher each time, with each extra pack's levels placed right before the
// main level the pack names; one curve anchor per tile, the drawn line, the logo above the
// last tile. Keeps only the tiles near the view switched on while the list scrolls.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "levels/purchase_level.h"
#include "platform/engine.h"
#include "platform/template.h"

class BezierCurve;
class MenuLine;
namespace platform::ui {
class RectTransform;
class ScrollRect;
}  // namespace platform::ui

class CreateMenuCurve : public platform::Component {
 public:
  // Canvas units per curve unit: the curve is laid out in its own units and drawn 128 times
  // larger inside the scroll content.
  static constexpr float Unit = 128;
  static float PreviewScale;

  platform::GameObject* Logo = nullptr;
  BezierCurve* Curve = nullptr;
  platform::Template LevelPoint;
  platform::Template ExtraPoint;
  MenuLine* Line = nullptr;
  platform::ui::RectTransform* ScrollViewContent = nullptr;
  platform::ui::ScrollRect* Scroll = nullptr;
  float Width = 4.2f;
  float Height = 1.8f;
  float StartY = -1;
  float PreviewScaleCoeff = 10;
  float ScrollShift = 0.2f;
  // Least room below the first tile and above the last, curve units (at least half the view's
  // height is kept, so the ends can reach the band at the view's middle).
  float BottomMargin = 3.4f;
  float TopMargin = 4.4f;
  // Whether the ends keep half a view of room: only a list with a highlight band needs it (the
  // packs' page has none, and would open half empty).
  bool RoomForHighlight = true;
  // Tiles per group that is switched on and off together.
  int GroupSize = 16;
  float pointX = 0, pointY = 0;
  platform::GameObject* ParentPoints = nullptr;
  platform::GameObject* ParentLevels = nullptr;
  int StartLevel = 0, EndLevel = 0;
  // Set for a pack's own path: its levels are laid out as that pack's extra tiles.
  const PurchaseLevel* OwnPack = nullptr;

  void LinkScrollAndCreate(platform::ui::RectTransform* Content, platform::ui::ScrollRect* View,
                           int StartLevel, int EndLevel, const std::vector<LevelParams>& Params,
                           const std::vector<PurchaseLevel>& ExtraLevels);
  void LateUpdate() override;

  // The tiles in path order (main and extra), for tests and the follower.
  const std::vector<platform::GameObject*>& Tiles() const { return tiles_; }
  // Content-space height (from the content's bottom) of a tile's centre.
  float ContentY(std::size_t pathIndex) const;
  int ActiveGroups() const { return static_cast<int>(groupHi_ - groupLo_); }

 private:
  void Build(const std::vector<LevelParams>& params, std::vector<PurchaseLevel> packs);
  platform::GameObject* Place(const platform::Template& tmpl, glm::vec2 at);
  void Attach();
  void Layout();
  void Relayout();
  platform::ui::RectTransform* ViewRect() const;
  // `number` > 0: the tile stands on its pack's own page as that level of the pack.
  void PlaceExtra(platform::GameObject* tile, const PurchaseLevel& pack, const LevelParams& level,
                  int number = 0);
  void Cull();
  void BuildVisuals(std::size_t group);
  std::vector<platform::GameObject*> tiles_;
  std::vector<platform::GameObject*> groups_;
  std::vector<glm::vec2> groupSpan_;  // content-space y range of each group's tile centres
  float baseY_ = 0;                   // content-space y of the curve's origin
  float layoutViewH_ = 0;             // the view's height the content was sized for
  std::size_t groupLo_ = 0, groupHi_ = 0;
  bool culled_ = false;
};
