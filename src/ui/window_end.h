#pragma once
// The win window: the stars of the run, the coins collected, one more star for a video,
// replay, and home (offering to double the coins after a 3-star win).
#include <array>

#include "core/callback_list.h"
#include "platform/render/renderer.h"
#include "ui/window.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

class LocalizedText;

class WindowEnd : public Window {
 public:
  // The heading: "Window.Win.Title" for one star, "Window.Win.Title2" and "3" for more.
  LocalizedText* Heading = nullptr;
  Window* CoinsWindow = nullptr;  // the double-coins offer
  platform::ui::Text* CoinsCount = nullptr;
  platform::GameObject* CoinsPanel = nullptr;
  std::array<platform::ui::Image*, 3> ActiveStars{};
  std::array<platform::ui::Image*, 3> InactiveStars{};
  platform::GameObject* AddStarButton = nullptr;
  Window* EnergyWindow = nullptr;
  core::StringEvent onLevelRestart;
  // Star pictures of the chapter the level belongs to; set before the level scene loads.
  static platform::Sprite Active, Disabled;
  int StarValue = 0;

  void OnEnable() override;
  void OnDisable() override;

  void AddStar();
  void AddStarCallback();
  void SetStarsSprites(const platform::Sprite& active, const platform::Sprite& disabled);
  void Reload();
  void Home();

 private:
  void ShowStars();
  void CheckAddStar();
  core::ListenerId addStarListener_ = 0;
};
