#pragma once
// Star locks: chosen main levels stay closed until the player has collected enough stars over
// all main levels. The tiles show the lock; a lock that opens plays its unlock animation once.
#include <deque>
#include <string>
#include <vector>

#include "core/sequence.h"
#include "platform/engine.h"

class ChaptersControl;
class LevelObject;
namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

struct CloseLevelStruct {
  int StarLimitForLevel = 0;
  int LevelIndex = 0;
  bool isOpen = false;
  std::string AnimationKey;
};

class StarsLevelsClose : public platform::Component {
 public:
  static platform::Ref<StarsLevelsClose> instance;

  std::vector<CloseLevelStruct> Levels;
  // Replays the unlock animations on every menu entry and never records them.
  bool TestAnimations = true;
  platform::ui::Button* SkinButton = nullptr;
  ChaptersControl* Chapters = nullptr;
  platform::ui::Text* StarsCount = nullptr;
  std::deque<LevelObject*> AnimationQueue;
  // Seconds (game time) of the pauses around each unlock animation.
  float AnimationWait = 3;

  void Awake() override;
  void Start() override;

  static bool GetIsLevelLocked(int Level);
  static int GetCurrentStarsCount();
  int GetLimitStarsForLevel(int Level) const;
  std::string GetAnimationKey(int Level) const;
  void SetToUI();

 private:
  core::Sequence UnlockAnimations();
};
