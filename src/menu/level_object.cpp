/*
 * Keeps a main level's parameters and lock flags, shows them on the tile's plate, stars and
 * picture, and decides what a tap leads to. The plain, star and ad locks are separate flags that
 * can be set together; StartLevel checks stars first, then the plain lock or a broken level, then
 * the ad. ApplyState replays the stored values onto the parts, in an order where later calls
 * override what earlier ones showed. SetShared copies the level into static fields for the game
 * scene, so it has to run before the scene is loaded.
 */
#include "menu/level_object.h"

#include "core/log.h"
#include "levels/level_catalog_loader.h"
#include "levels/level_curve_template.h"
#include "locale/localizator.h"
#include "menu/level_ads_lock.h"
#include "menu/levels_scroll_effects.h"
#include "menu/load_scene_override.h"
#include "menu/menu_sheduler.h"
#include "menu/play_level_window.h"
#include "menu/scroll_effect.h"
#include "menu/stars_left_panel.h"
#include "menu/tile_picture.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/window_end.h"

namespace {

void Show(platform::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetAlpha(platform::ui::Text* t, float a) {
  if (t) t->color.a = a;
}

}  // namespace

// Broken is worked out again with each new set of parameters; StartLevel and ApplyState treat a
// broken level like a locked one.
void LevelObject::SetParams(const LevelParams& params) {
  Params = params;
  Broken = LevelCatalogLoader::IsBroken(params);
}

void LevelObject::SetLevel(int level) {
  Level = level;
  if (!Preview) return;
  Preview->ShowStars(Params.Stars);
}

// The outline comes from Params' curve and scale, so SetParams has to come first.
void LevelObject::SetPreview(const platform::Sprite& picture) {
  PictureSprite = picture;
  if (Preview) {
    Preview->SetPreviewOf(picture.path);
    Preview->SetOutline(LevelCurveTemplate::GetAnchors(Params.Curve), Params.Scale.x);
  }
  Resize();
  ShowStars();
}

// The preview is laid out by the tile template at its share of the frame; nothing to scale.
void LevelObject::Resize() {}

void LevelObject::ShowStars() {
  const int stars = Params.Stars;
  for (std::size_t i = 0; i < Stars.size(); ++i) Show(Stars[i], static_cast<int>(i) < stars);
  // The stars panel replaces the number plate. Without stars the plate is left alone, because
  // SetLocked, SetOpened and the other lock setters decide whether it shows.
  if (stars <= 0)
    Show(StarsPanel, false);
  else {
    Show(StarsPanel, true);
    Show(CurrentLevel, false);
  }
}

void LevelObject::SetColors(platform::Color start, platform::Color end) {
  if (Preview) Preview->SetColors(start, end);
}

void LevelObject::ValidateeLevelState() {
  if (Mode != GameSheduler::GameMode::Extra) return;
  // SetOpened writes the level's number into the same text, so the bonus label has to be set after
  // it.
  SetOpened();
  if (LevelText) LevelText->text = Localizator::GetTextValue("Level.Bonus");
}

void LevelObject::UpdateText() {
  if (LockedWithStars && LeftToCollect) LeftToCollect->text = Localizator::GetTextValue("Left");
  if (Mode == GameSheduler::GameMode::Extra && LevelText)
    LevelText->text = Localizator::GetTextValue("Level.Bonus");
}

void LevelObject::UpdatePreview() {
  ShowStars();
  SetLevel(Level);
}

// The plate of a locked level is a quiet grey; an open level's is the warm accent.
void LevelObject::PlateColor(bool open) {
  if (!CurrentLevel) return;
  // Recolours the graphics on the plate object itself, not those on its children.
  for (auto& c : CurrentLevel->components())
    if (auto* g = dynamic_cast<platform::ui::Graphic*>(c.get()))
      g->color =
          open ? platform::Color{1.0f, 0.72f, 0.30f, 1} : platform::Color{0.32f, 0.34f, 0.52f, 1};
  // The text keeps its alpha, which SetLocked controls separately.
  if (LevelText)
    LevelText->color = open ? platform::Color{0.22f, 0.12f, 0.02f, LevelText->color.a}
                            : platform::Color{0.97f, 0.97f, 1.0f, LevelText->color.a};
  if (Preview)
    Preview->silhouette = open ? platform::Color{0.58f, 0.62f, 0.98f, 0.75f}
                               : platform::Color{0.34f, 0.36f, 0.62f, 0.7f};
}

void LevelObject::SetLocked() {
  Locked = true;
  PlateColor(false);
  Show(CurrentLevel, true);
  if (LevelText) {
    // Level counts from 0 and is shown from 1: Level 0 reads "1".
    LevelText->text = std::to_string(Level + 1);
    SetAlpha(LevelText, 0.5f);
  }
}

// Clears only the plain lock; the star and ad flags stay and can still stop a tap.
void LevelObject::SetOpened() {
  PlateColor(true);
  if (LevelText) LevelText->text = std::to_string(Level + 1);
  Locked = false;
  Show(CurrentLevel, true);
}

void LevelObject::SetLockedWithAd() {
  LockedWithAd = true;
  Show(AdIcon, true);
  Show(CurrentLevel, false);
}

void LevelObject::SetUnlockedWithAd() {
  LockedWithAd = false;
  Show(AdIcon, false);
  SetOpened();
}

// Current and Limit are kept so that ApplyState can repeat this call and StartLevel can print
// them: 12 and 30 give "12/30".
void LevelObject::SetLockedWithStars(int Current, int Limit) {
  LockedWithStars = true;
  // The lock's numbers sit on the picture: the picture steps back.
  if (Preview) Preview->color.a = 0.35f;
  Show(CurrentLevel, false);
  Show(StarCounterLock, true);
  if (LeftToCollect) LeftToCollect->text = Localizator::GetTextValue("Left");
  if (StarLevelText) {
    StarLevelText->text = std::to_string(Level + 1);
    SetAlpha(StarLevelText, 0.5f);
  }
  if (StarCounterText)
    StarCounterText->text = std::to_string(Current) + "/" + std::to_string(Limit);
  CurentStars = Current;
  LimitStars = Limit;
}

// Only the flag and the picture's dimming are undone; the counter and the number plate keep their
// state.
void LevelObject::SetUnlockedWithStars() {
  LockedWithStars = false;
  if (Preview) Preview->color.a = 1;
}

// Purely visual: LockedWithStars is untouched, so taps still open the stars window until
// SetUnlockedWithStars is called. withOpen raises the number from the locked half alpha to full.
void LevelObject::PlayStarsOpenAnimation(int Current, int Limit, bool withOpen) {
  if (StarLevelText) StarLevelText->text = std::to_string(Level + 1);
  if (StarCounterText)
    StarCounterText->text = std::to_string(Current) + "/" + std::to_string(Limit);
  Show(CurrentLevel, false);
  Show(StarCounterLock, true);
  if (LockAnimation) LockAnimation->Play("Level Unlock");
  if (withOpen) SetAlpha(StarLevelText, 1.0f);
}

void LevelObject::SetShared() {
  GameSheduler::CurrentLevel = Level;
  GameSheduler::CurrentGameMode = Mode;
  GameSheduler::CurrentLevelParams = Params;
  WindowEnd::Active = ActiveSpriteStar;
  WindowEnd::Disabled = DisabledSpriteStar;
}

void LevelObject::StartLevel() {
  // forceActive_ lets a start through while taps are otherwise blocked.
  if (!forceActive_ && !MenuSheduler::TapsAllowed()) return;
  core::Log::Info("In");
  MenuSheduler* menu = MenuSheduler::instance.get();
  // Comes before the lock checks, so a locked tile is centred too.
  if (Mode == GameSheduler::GameMode::Arcade)
    if (LevelsScrollEffects* fx = LevelsScrollEffects::instance.get())
      fx->EnableCentering(GetComponent<ScrollEffect>());
  if (LockedWithStars) {
    StarsLeftPanel::Text = std::to_string(CurentStars) + "/" + std::to_string(LimitStars);
    if (menu && menu->StarsInfoWindow) menu->StarsInfoWindow->OpenWindow();
    return;
  }
  if (Locked || Broken) {
    if (menu && menu->LevelInfoWindow) menu->LevelInfoWindow->OpenWindow();
    return;
  }
  if (LockedWithAd) {
    if (menu && menu->LevelAdsWindow) {
      // The window learns which tile it is for before it opens, provided it implements the
      // interface.
      if (auto* w = dynamic_cast<IAdLevelWindow*>(menu->LevelAdsWindow)) w->SetLevelObject(this);
      menu->LevelAdsWindow->OpenWindow();
    }
    return;
  }
  // A level with stars opens the start window and stops here; only one with 0 stars goes on to
  // load the scene directly.
  if (Params.Stars != 0) {
    if (!menu) return;
    SetShared();
    if (PlayLevelWindow* w = menu->PlayWindow) {
      w->SetParams(Params, {}, {});
      for (platform::GameObject* ui : menu->UI) Show(ui, false);
      Show(menu->CoinsPanel, false);
      w->SetLevel(Level);
      w->SetPreview(Params.FinalPicture);
      w->SetStars(Params.Stars);
      w->SetOpenByEvent();
      w->OpenWindow();
      // SetParams above passed empty star sprites; the tile's own are supplied here.
      w->SetStarsSprites(ActiveSpriteStar, DisabledSpriteStar);
      w->SetColors(Params.StartColor, Params.EndColor);
      w->SetUpdateLevelObject(this);
    }
    return;
  }
  SetShared();
  LoadSceneOverride::LoadScene("Game", false);
  // Level 0 raises "Event_Start_Level_1". Within this class only the direct start raises it, not
  // StartFromPolicy or the window route.
  onLevelStart.Raise("Event_Start_Level_" + std::to_string(Level + 1));
}

// Skips the tap gate, every lock and the start window, so the caller must already have decided
// that the level may be played.
void LevelObject::StartFromPolicy() {
  SetShared();
  LoadSceneOverride::LoadScene("Game", false);
}

void LevelObject::OnPointerDown(platform::ui::PointerEventData&) {
  transform().SetLocalScale(transform().localScale() * 0.9f);
}

// A click only follows a press released over the tile without a drag in between.
void LevelObject::OnPointerClick(platform::ui::PointerEventData&) { StartLevel(); }

void LevelObject::ApplyState() {
  SetPreview(PictureSprite);
  SetColors(Params.StartColor, Params.EndColor);
  SetLevel(Level);
  ValidateeLevelState();
  // An unlocked level with stars gets neither call, since SetOpened would bring back the plate
  // that ShowStars has just hidden.
  if (Locked || Broken)
    SetLocked();
  else if (Params.Stars <= 0)
    SetOpened();
  // The ad and star locks come last because they hide the plate that SetLocked or SetOpened shows.
  if (LockedWithAd) SetLockedWithAd();
  if (LockedWithStars) SetLockedWithStars(CurentStars, LimitStars);
}
