#pragma once
// The start window of a level that already has stars: its number (or pack title), picture,
// stars, the offer of one more star for a video, and Play.
#include <array>

#include "core/callback_list.h"
#include "levels/level_params.h"
#include "platform/render.h"
#include "ui/window.h"

class ISetParamsAndUpdate;
class TilePicture;
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

class PlayLevelWindow : public Window {
 public:
  static platform::Ref<PlayLevelWindow> instance;

  std::vector<platform::GameObject*> UI;
  std::array<platform::ui::Image*, 3> ActiveStars{};
  std::array<platform::ui::Image*, 3> InactiveStars{};
  platform::ui::Text* Header = nullptr;
  TilePicture* PreviewSprite = nullptr;
  platform::Sprite Active, Inactive;
  platform::GameObject* AddStarButton = nullptr;
  core::StringEvent onLevelStart;
  int Level = 0;
  LevelParams Params;
  float ChangeAnimationSpeed = 5;
  ISetParamsAndUpdate* LevelCalledBy = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void CloseWindowWithAnimation() override;

  void SetParams(const LevelParams& params, const platform::Sprite& active,
                 const platform::Sprite& disabled);
  void SetStarsSprites(const platform::Sprite& active, const platform::Sprite& disable);
  void SetStars(int stars);
  void SetColors(platform::Color start, platform::Color end);
  void SetLevel(int level);
  void SetLevel(const std::string& key);
  void SetPreview(const platform::Sprite& picture);
  void SetUpdateLevelObject(ISetParamsAndUpdate* tile) { LevelCalledBy = tile; }
  void AddStar();
  void Play();
  // The reward of a watched video: one more star for the level shown.
  void AddStarCallback();

 private:
  void CheckAddStar();
  core::Sequence RefreshPreview();
  core::ListenerId rewardListener_ = 0;
  bool rewardRegistered_ = false;
};
