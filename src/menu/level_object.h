#pragma once
// A main level's tile on the menu curve: the level's picture in the form its stars earn, its
// stars or its number, and its lock (by progress, by stars, by a video). A tap starts an
// unplayed level at once and opens the start window for a level with stars.
#include <array>
#include <string>

#include "core/callback_list.h"
#include "levelplay/game_sheduler.h"
#include "locale/language_listener.h"
#include "menu/i_set_params_and_update.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui/event_handlers.h"

class TilePicture;
namespace platform {
class Animator;
}
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

class LevelObject : public platform::Component,
                    public LanguageListener,
                    public ISetParamsAndUpdate,
                    public platform::ui::IPointerDownHandler,
                    public platform::ui::IPointerClickHandler {
 public:
  LevelParams Params;
  int Level = 0;
  GameSheduler::GameMode Mode = GameSheduler::GameMode::Arcade;
  bool Locked = false;
  bool LockedWithAd = false;
  bool LockedWithStars = false;
  int CurentStars = 0, LimitStars = 0;
  // A level file that failed to load: its tile keeps the place, locked.
  bool Broken = false;

  platform::Sprite PictureSprite;
  platform::Animator* LockAnimation = nullptr;  // plays "Level Unlock"
  platform::ui::Image* Hex = nullptr;
  TilePicture* Preview = nullptr;
  platform::GameObject* CurrentLevel = nullptr;  // the number plate
  platform::ui::Text* LevelText = nullptr;
  platform::GameObject* StarsPanel = nullptr;
  std::array<platform::GameObject*, 3> Stars{};
  platform::GameObject* AdIcon = nullptr;
  platform::GameObject* StarCounterLock = nullptr;
  platform::ui::Text* StarCounterText = nullptr;
  platform::ui::Text* StarLevelText = nullptr;
  platform::ui::Text* LeftToCollect = nullptr;
  platform::Sprite ActiveSpriteStar, DisabledSpriteStar;
  core::StringEvent onLevelStart;

  bool ForceActive() const { return forceActive_; }
  void SetForceActive(bool on) { forceActive_ = on; }

  void SetParams(const LevelParams& params) override;
  const LevelParams& GetParams() const { return Params; }
  void SetGameMode(GameSheduler::GameMode mode) { Mode = mode; }
  void SetLevel(int level);
  int GetLevel() const { return Level; }
  void SetPreview(const platform::Sprite& picture);
  const platform::Sprite& GetLevelPreview() const { return PictureSprite; }
  void SetColors(platform::Color start, platform::Color end);
  void ValidateeLevelState();
  void UpdatePreview() override;

  void SetLocked();
  void SetOpened();
  void SetLockedWithAd();
  void SetUnlockedWithAd();
  bool GetLockedWithAds() const { return LockedWithAd; }
  void SetLockedWithStars(int Current, int Limit);
  void SetUnlockedWithStars();
  void PlayStarsOpenAnimation(int Current, int Limit, bool withOpen);

  void StartLevel();
  void StartFromPolicy();
  // Shows the state the tile is in on its parts (after they are built).
  void ApplyState();

  // The star-lock caption and a pack tile's title follow the language.
  void UpdateText() override;
  void OnPointerDown(platform::ui::PointerEventData& e) override;
  void OnPointerClick(platform::ui::PointerEventData& e) override;

 private:
  void ShowStars();
  void Resize();
  void SetShared();
  void PlateColor(bool open);
  bool forceActive_ = false;
};
