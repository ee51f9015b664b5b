#pragma once
// An extra pack's level on the menu curve: the pack's title, frame and star pictures, the
// picture in the form its stars earn. Every pack level is open: a tap starts an unplayed
// level at once (in the Extra mode) and opens the start window for one with stars.
#include <array>
#include <string>

#include "levelplay/game_sheduler.h"
#include "locale/language_listener.h"
#include "menu/i_set_params_and_update.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui/event_handlers.h"

class TilePicture;
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

class ExtraLevel : public platform::Component,
                   public LanguageListener,
                   public ISetParamsAndUpdate,
                   public platform::ui::IPointerDownHandler,
                   public platform::ui::IPointerClickHandler {
 public:
  LevelParams Params;
  std::string PackName;
  // On the packs' own page: the level's place in its pack (1-based), shown on its plate in
  // place of the pack's name, which the page's header already gives. 0 on the main path.
  int Number = 0;
  GameSheduler::GameMode Mode = GameSheduler::GameMode::Extra;
  platform::Sprite Active, Disabled;
  platform::Sprite PictureSprite;
  platform::ui::Image* Hex = nullptr;
  TilePicture* Preview = nullptr;
  platform::GameObject* CurrentLevel = nullptr;  // the title plate
  platform::ui::Text* LevelText = nullptr;
  platform::GameObject* StarsPanel = nullptr;
  std::array<platform::GameObject*, 3> Stars{};
  std::array<platform::ui::Image*, 3> ActiveStars{};
  std::array<platform::ui::Image*, 3> DisabledStars{};

  void SetParams(const LevelParams& params) override { Params = params; }
  const LevelParams& GetParams() const { return Params; }
  void SetGameMode(GameSheduler::GameMode mode) { Mode = mode; }
  void SetLevel(const std::string& packName);
  const std::string& GetLevel() const { return PackName; }
  void SetStarsSprites(const platform::Sprite& active, const platform::Sprite& disabled);
  void SetPreview(const platform::Sprite& picture);
  const platform::Sprite& GetLevelPreview() const { return PictureSprite; }
  void SetColors(platform::Color start, platform::Color end);
  void UpdatePreview() override;
  void UpdateText() override;
  void StartLevel();
  // Shows the tile's pack, picture and stars on its parts (after they are built).
  void ApplyState();

  void OnPointerDown(platform::ui::PointerEventData& e) override;
  void OnPointerClick(platform::ui::PointerEventData& e) override;

 private:
  void ShowStars();
};
