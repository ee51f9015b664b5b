#pragma once
// A list of levels in chapters: one scroll view per chapter with its menu curve, the chapter
// dots, and the scroll to the level the player is to play next. The main list and the
// extra-pack list derive from it.
#include <string>
#include <vector>

#include "core/callback_list.h"
#include "levelplay/game_sheduler.h"
#include "levels/purchase_level.h"
#include "platform/animation_curve.h"
#include "platform/engine.h"
#include "platform/template.h"

namespace platform::ui {
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform::ui

class CreateMenuCurve;

struct Chapter {
  std::string NameKey;
  int Count = 0;
};

class ChaptersControl : public platform::Component {
 public:
  static platform::Ref<ChaptersControl> instance;
  static bool LastWin;

  platform::Template CurveTemplate;   // carries CreateMenuCurve
  platform::Template ScrollTemplate;  // a vertical scroll view carrying ScrollContent
  platform::GameObject* ChaptersScroll = nullptr;
  platform::GameObject* ChapterPanel = nullptr;
  platform::Template ChapterPointTemplate;
  platform::ui::Text* ChapterText = nullptr;
  std::vector<Chapter> ChaptersPrefs;
  float TransitionSpeed = 0.5f;
  float TransitionDelta = 0.1f;
  platform::AnimationCurve ScrollAccelerate = platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
  std::vector<platform::ui::Graphic*> ChaptersPoints;
  std::vector<platform::ui::ScrollRect*> Chapters;
  int CurrentChapter = 0;
  int CurrentLevel = 0;
  GameSheduler::GameMode Mode = GameSheduler::GameMode::Arcade;
  std::vector<PurchaseLevel> Levels;
  core::Event endLevelMove;

  void Awake() override;
  void Start() override;

  void ChooseLevel(int Level);
  void ChooseLevelImmediately(int Level);
  platform::ui::ScrollRect* GetCurrentScrollGroup() const;
  void SkipMovement() { StopAllSequences(); }
  // The vertical scroll position that puts the main tile of `Level` in the view's middle.
  float TargetPosition(int Level) const;

 protected:
  void SpawnCurves();
  void SpawnChapterPanel();
  void LinkFollower(CreateMenuCurve& curve);

 private:
  core::Sequence MainScroll(float Fill);
};
