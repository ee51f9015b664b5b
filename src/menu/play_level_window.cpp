/*
 * Presents one level before play, with its picture, stars and caption, and lets a reward add a
 * star. SetParams has to come before SetPreview, which reads the star count from the stored Params
 * and the outline from GameSheduler's current level. Play copies the choice into GameSheduler's
 * statics and loads the game scene. AddStarCallback carries a new star through the saved progress,
 * those statics, this window and the tile that opened it.
 */
#include "menu/play_level_window.h"

#include <algorithm>

#include "ads/reward_ads.h"
#include "levelplay/game_sheduler.h"
#include "levels/level_curve_template.h"
#include "levels/pellmar_level.h"
#include "levels/purchase_level_keeper.h"
#include "locale/localizator.h"
#include "menu/i_set_params_and_update.h"
#include "menu/load_scene_override.h"
#include "menu/menu_sheduler.h"
#include "menu/tile_picture.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/window_end.h"

platform::Ref<PlayLevelWindow> PlayLevelWindow::instance;

void PlayLevelWindow::Awake() {
  instance = this;
  if (RewardAds* ads = RewardAds::instance.get()) {
    // The listener is held by the ads object, not by this window, so it goes through a Ref that is
    // tested before use.
    platform::Ref<PlayLevelWindow> self(this);
    rewardListener_ = ads->addStarMenu.Add([self] {
      if (self) self->AddStarCallback();
    });
    rewardRegistered_ = true;
  }
}

void PlayLevelWindow::OnDestroy() {
  // The ads object is looked up again because it may be gone by now; the flag keeps a listener id
  // that was never handed out from being removed.
  if (RewardAds* ads = RewardAds::instance.get(); ads && rewardRegistered_)
    ads->addStarMenu.Remove(rewardListener_);
}

void PlayLevelWindow::OnEnable() {
  Window::OnEnable();
  CheckAddStar();
}

void PlayLevelWindow::CloseWindowWithAnimation() {
  Window::CloseWindowWithAnimation();
  for (platform::GameObject* go : UI)
    if (go) go->SetActive(true);
  // The tile that opened the window hid the coin counter as well.
  if (MenuSheduler* menu = MenuSheduler::instance.get(); menu && menu->CoinsPanel)
    menu->CoinsPanel->SetActive(true);
}

void PlayLevelWindow::CheckAddStar() {
  if (AddStarButton) AddStarButton->SetActive(Params.Stars != 3 && RewardAds::IsRewardReady());
}

// The star pictures count only as a pair: if either is missing, both come from the window's own.
// The pair is also passed on to WindowEnd's statics. The star count and picture on show do not
// change here; SetStars and SetPreview do that.
void PlayLevelWindow::SetParams(const LevelParams& params, const platform::Sprite& active,
                                const platform::Sprite& disabled) {
  Params = params;
  const bool given = active && disabled;
  const platform::Sprite& a = given ? active : Active;
  const platform::Sprite& d = given ? disabled : Inactive;
  SetStarsSprites(a, d);
  WindowEnd::Active = a;
  WindowEnd::Disabled = d;
}

void PlayLevelWindow::SetStarsSprites(const platform::Sprite& active,
                                      const platform::Sprite& disable) {
  // A tile without star pictures of its own keeps the window's.
  if (!active || !disable) return;
  for (platform::ui::Image* i : ActiveStars)
    if (i) i->sprite = active;
  for (platform::ui::Image* i : InactiveStars)
    if (i) i->sprite = disable;
}

// Hides all the active stars first, so a lower count than before shows correctly. A count of 2
// lights indices 0 and 1; zero or less lights none, and more than 3 is cut to 3.
void PlayLevelWindow::SetStars(int stars) {
  for (platform::ui::Image* i : ActiveStars)
    if (i) i->gameObject()->SetActive(false);
  for (int k = 0; k < std::min(stars, 3); ++k)
    if (ActiveStars[static_cast<std::size_t>(k)])
      ActiveStars[static_cast<std::size_t>(k)]->gameObject()->SetActive(true);
}

void PlayLevelWindow::SetColors(platform::Color start, platform::Color end) {
  if (PreviewSprite) PreviewSprite->SetColors(start, end);
}

void PlayLevelWindow::SetLevel(int level) {
  // Stored even without a header, because Play uses it. Levels count from 0, so level 0 is
  // captioned as 1.
  Level = level;
  if (!Header) return;
  // Texts stay in logical order (the text layer lays right-to-left ones out itself), so the
  // number follows the word in every language; the layout puts it left of an Arabic word.
  Header->text = Localizator::LevelCaption(level + 1);
}

// Sets a caption by text key and leaves Level as it was.
void PlayLevelWindow::SetLevel(const std::string& key) {
  if (Header) Header->text = Localizator::GetTextValue(key);
}

void PlayLevelWindow::SetPreview(const platform::Sprite& picture) {
  if (!PreviewSprite) return;
  // The window is large: it shows the full picture, not the tile's small preview.
  PreviewSprite->picture = picture.path;
  PreviewSprite->ShowStars(Params.Stars);
  const LevelParams& current = GameSheduler::CurrentLevelParams;
  PreviewSprite->SetOutline(LevelCurveTemplate::GetAnchors(current.Curve), current.Scale.x);
}

void PlayLevelWindow::AddStar() { RewardAds::ShowReward(RewardKind::StarInLevelStart); }

// The statics outlive this scene, so they are filled before the load. The event counts from 1:
// level 0 raises Event_Start_Level_1.
void PlayLevelWindow::Play() {
  GameSheduler::CurrentLevel = Level;
  GameSheduler::CurrentLevelParams = Params;
  onLevelStart.Raise("Event_Start_Level_" + std::to_string(Level + 1));
  LoadSceneOverride::LoadScene("Game", false);
}

// Progress is saved under GameSheduler's current level, not this window's Level, so the statics
// must already name the level on show. Arcade levels are saved by index, the others by name. The
// clamp keeps a fourth star from being stored.
void PlayLevelWindow::AddStarCallback() {
  Params.Stars = std::clamp(Params.Stars + 1, 0, 3);
  if (GameSheduler::CurrentGameMode == GameSheduler::GameMode::Arcade) {
    if (PellmarLevel* catalog = PellmarLevel::instance.get())
      catalog->SetProgress(GameSheduler::CurrentLevel, Params.Stars);
  } else {
    PurchaseLevelKeeper::SetProgress(GameSheduler::CurrentLevelParams.Name, Params.Stars);
  }
  GameSheduler::CurrentLevelParams.Stars = Params.Stars;
  SetColors(Params.StartColor, Params.EndColor);
  // Params already holds the new count, which the sequence reads only at its midpoint.
  StartSequence(RefreshPreview());
  CheckAddStar();
  // Empty sprites select the window's own star pictures.
  SetParams(Params, {}, {});
  if (LevelCalledBy) {
    LevelCalledBy->SetParams(Params);
    LevelCalledBy->UpdatePreview();
  }
}

// Real time: the window holds game time at 0 while it is open.
core::Sequence PlayLevelWindow::RefreshPreview() {
  // Tested after every wait, because the window may be destroyed while the sequence is suspended
  // and its members must not be touched then.
  platform::Ref<PlayLevelWindow> self(this);
  float t = 1;
  // Fades out over 1 / ChangeAnimationSpeed seconds: at speed 2 that is half a second, and a 0.1 s
  // frame takes 0.2 off. The speed must be above 0 or the loop never ends.
  while (t > 0) {
    t = std::clamp(t - ChangeAnimationSpeed * static_cast<float>(time().unscaledDeltaTime), 0.0f,
                   1.0f);
    if (PreviewSprite) PreviewSprite->color.a = t;
    co_await core::Wait::EndOfFrame();
    if (!self) co_return;
  }
  // Stars and picture are swapped while the preview is fully transparent, so the change of picture
  // is not seen; the second loop fades the new one in.
  SetStars(Params.Stars);
  SetPreview(Params.FinalPicture);
  while (t < 1) {
    t = std::clamp(t + ChangeAnimationSpeed * static_cast<float>(time().unscaledDeltaTime), 0.0f,
                   1.0f);
    if (PreviewSprite) PreviewSprite->color.a = t;
    co_await core::Wait::EndOfFrame();
    if (!self) co_return;
  }
}
