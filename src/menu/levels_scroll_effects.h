#pragma once
// The feel of the level list: the tile passing through the band in the middle of the view
// grows, brightens and shows its highlighted frame; a tapped tile is scrolled into the inner
// band. Only the tiles near the view are looked at each frame, however long the list.
#include <vector>

#include <glm/glm.hpp>

#include "core/sequence.h"
#include "platform/engine.h"

class ChaptersControl;
class ScrollEffect;
namespace platform::ui {
class ScrollRect;
}

class LevelsScrollEffects : public platform::Component {
 public:
  static platform::Ref<LevelsScrollEffects> instance;

  platform::ui::ScrollRect* scrollRect = nullptr;
  std::vector<ScrollEffect*> levelObjects;
  glm::vec3 defaultScale{1.0f};
  float sizeInactive = 1;
  float sizeActive = 1.2f;
  float resizeSpeed = 5;
  float centeringSpeed = 0.15f;
  ChaptersControl* chaptersControl = nullptr;
  platform::ui::ScrollRect* scroll = nullptr;
  int currentLevelI = 0;
  bool isCentering = false;
  // Band heights in curve units around the view's centre.
  float activeZone = 1.8f;
  float centeringZone = 0.8f;
  // Canvas units per curve unit.
  float unit = 128;

  void Awake() override;
  void Update() override;

  void EnableCentering(ScrollEffect* tile);
  // The tile's centre relative to the view's centre, in curve units (y up).
  float ViewY(const ScrollEffect& tile) const;

 private:
  void Adopt(platform::ui::ScrollRect* list);
  void Refresh(std::size_t lo, std::size_t hi, float dt);
  void SetActive(ScrollEffect& tile, bool active, float blend);
  core::Sequence Centering(std::size_t target);
  float contentToView_ = 0;  // content-space y of the view's centre
  std::size_t lo_ = 0, hi_ = 0;
  core::SequenceId centering_ = 0;
};
