/*
 * Fills a pack level's tile and reacts to taps on it. The setters keep their values in fields and
 * pass them to whichever parts exist, so they can run before the parts are built and ApplyState
 * can repeat them afterwards. Params has to be set first, since the text, stars and outline are
 * drawn from it.
 */
#include "menu/extra_level.h"

#include "ui/rounded_image.h"

#include "levels/level_curve_template.h"
#include "locale/localizator.h"
#include "menu/load_scene_override.h"
#include "menu/menu_sheduler.h"
#include "menu/play_level_window.h"
#include "menu/tile_picture.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

void Show(platform::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// Pack titles break at their spaces: "Sea Life" sits on two lines of the small plate.
std::string Title(const std::string& key) {
  std::string t = Localizator::GetTextValue(key);
  // A key with no text even in English becomes the title itself, so the plate is not left blank.
  if (t.empty()) t = key;
  for (char& c : t)
    if (c == ' ') c = '\n';
  return t;
}

}  // namespace

void ExtraLevel::SetLevel(const std::string& packName) {
  PackName = packName;
  UpdateText();
  if (!Preview) return;
  Preview->ShowStars(Params.Stars);
}

// A Number above 0 wins over the pack's title. With neither a number nor a name, the label keeps
// the text it has.
void ExtraLevel::UpdateText() {
  if (!LevelText) return;
  if (Number > 0) {
    LevelText->text = std::to_string(Number);
    // Warm while it waits to be played, as the main path's next level; quiet once it has stars.
    const bool played = Params.Stars > 0;
    if (auto* plate = CurrentLevel ? CurrentLevel->GetComponent<RoundedImage>() : nullptr) {
      plate->color =
          played ? platform::Color{1, 1, 1, 0.16f} : platform::Color{1.0f, 0.72f, 0.30f, 1};
      // The digits follow the plate's size: a plate 60 high gives a font size of 39.6.
      if (auto* rt = plate->rectTransform()) LevelText->fontSize = rt->sizeDelta.y * 0.66f;
    }
    LevelText->color =
        played ? platform::Color{0.97f, 0.97f, 1.0f, 1} : platform::Color{0.22f, 0.12f, 0.02f, 1};
    return;
  }
  if (!PackName.empty()) LevelText->text = Title(PackName);
}

// The sprites are also stored, because StartLevel hands them to the start window and ApplyState
// applies them again.
void ExtraLevel::SetStarsSprites(const platform::Sprite& active, const platform::Sprite& disabled) {
  Active = active;
  Disabled = disabled;
  for (platform::ui::Image* i : ActiveStars)
    if (i) i->sprite = active;
  for (platform::ui::Image* i : DisabledStars)
    if (i) i->sprite = disabled;
}

void ExtraLevel::SetPreview(const platform::Sprite& picture) {
  PictureSprite = picture;
  if (Preview) {
    Preview->SetPreviewOf(picture.path);
    // Every pack level is open: its silhouette has the bright look of an open main level.
    Preview->silhouette = platform::Color{0.58f, 0.62f, 0.98f, 0.75f};
    Preview->SetOutline(LevelCurveTemplate::GetAnchors(Params.Curve), Params.Scale.x);
  }
  ShowStars();
}

void ExtraLevel::ShowStars() {
  const int stars = Params.Stars;
  // With 2 stars, objects 0 and 1 are shown and 2 is hidden; with none, the panel goes as well.
  for (std::size_t i = 0; i < Stars.size(); ++i) Show(Stars[i], static_cast<int>(i) < stars);
  Show(StarsPanel, stars > 0);
}

void ExtraLevel::SetColors(platform::Color start, platform::Color end) {
  if (Preview) Preview->SetColors(start, end);
}

// For use after Params has changed: SetLevel renews the plate's colours and the preview's stars,
// while the picture and outline stay as they were.
void ExtraLevel::UpdatePreview() {
  ShowStars();
  SetLevel(PackName);
}

// A level with stars needs the menu and opens its window there; one without stars goes straight to
// the game scene, even when there is no menu.
void ExtraLevel::StartLevel() {
  if (!MenuSheduler::TapsAllowed()) return;
  MenuSheduler* menu = MenuSheduler::instance.get();
  PlayLevelWindow* window = menu ? menu->PlayWindow : nullptr;
  if (Params.Stars != 0) {
    if (!menu) return;
    GameSheduler::CurrentGameMode = GameSheduler::GameMode::Extra;
    GameSheduler::CurrentLevelParams = Params;
    if (window) {
      window->SetParams(Params, Active, Disabled);
      // The menu's own interface and the coins panel are hidden before the window opens.
      for (platform::GameObject* ui : menu->UI) Show(ui, false);
      Show(menu->CoinsPanel, false);
      window->SetLevel(PackName);
      window->SetPreview(Params.FinalPicture);
      window->SetStars(Params.Stars);
      window->SetOpenByEvent();
      window->OpenWindow();
      window->SetColors(Params.StartColor, Params.EndColor);
      window->SetUpdateLevelObject(this);
    }
    return;
  }
  if (window) window->SetParams(Params, Active, Disabled);
  // The mode and level are static state, set before the scene load so that they are in place when
  // the scene starts.
  GameSheduler::CurrentGameMode = GameSheduler::GameMode::Extra;
  GameSheduler::CurrentLevelParams = Params;
  LoadSceneOverride::LoadScene("Game", false);
}

void ExtraLevel::OnPointerDown(platform::ui::PointerEventData&) {
  transform().SetLocalScale(transform().localScale() * 0.9f);
}

void ExtraLevel::OnPointerClick(platform::ui::PointerEventData&) { StartLevel(); }

// Repeats the setters from the stored fields; parts that are still null are skipped.
void ExtraLevel::ApplyState() {
  SetStarsSprites(Active, Disabled);
  SetPreview(PictureSprite);
  SetColors(Params.StartColor, Params.EndColor);
  SetLevel(PackName);
}
