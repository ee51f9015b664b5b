/*
 * Adds the coin, energy, rewarded-video and skins parts to a menu scene that is already laid out.
 * BuildMenuEconomy sets up the reward services first, then fills whichever slots of MenuExtras are
 * given, and finally hands its windows to the menu controller. The helpers above it build the two
 * windows for video-locked levels. Clicks and reward events reach their targets through
 * platform::Ref handles that are tested before use, so a callback does nothing once its target is
 * gone.
 */
#include <cmath>
#include <string>

#include "ads/ads_icon_window.h"
#include "ads/level_ads_window.h"
#include "ads/levels_ads_control.h"
#include "ads/reward_ads.h"
#include "economy/coins_panel.h"
#include "menu/menu_sheduler.h"
#include "menu/stars_levels_close.h"
#include "platform/animator.h"
#include "platform/ui.h"
#include "scenes/economy_setup.h"
#include "scenes/economy_templates.h"
#include "scenes/menu_extras.h"
#include "scenes/skins_screen.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "services/event_sender.h"
#include "skins/skins_preview_and_button.h"
#include "ui/rounded_image.h"

namespace scenes {

namespace {

using namespace platform::ui;
namespace colors = ui_kit::colors;

// Wires a button to an action on its window. The action receives the base Window, so one helper
// serves windows of different types.
template <typename F>
void OnClick(Button* b, Window* w, F fn) {
  platform::Ref<Window> ref(w);
  b->onClick.Add([ref, fn] {
    if (ref) fn(*ref);
  });
}

// The offer of a video-locked level: the level's number, a video sign and the watch button.
LevelAdsWindow* MakeLevelAdsWindow(platform::Engine& e, platform::Transform* windows,
                                   Window* notReady) {
  // MakeWindowRoot fills this in through its address; everything the window shows is then parented
  // to the panel.
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<LevelAdsWindow>(e, windows, "LevelAdsWindow", glm::vec2{820, 900},
                                           &panel, false);
  platform::Transform* p = &panel->transform();
  auto* levelRt = ui_kit::Place(e, "Level", p, {0, 320}, {700, 90});
  // Created with no key and no text: the label is handed to the window through LevelText, because
  // the level's number is not known while the scene is built.
  w->LevelText = ui_kit::Label(e, &levelRt->transform(), "", "", 60, colors::Text);
  auto* disc = ui_kit::Shape(e, "Sign", p, {0, 150}, {220, 220},
                             platform::Color{0.24f, 0.84f, 0.77f, 0.18f}, 120);
  disc->raycastTarget = false;
  auto* body =
      ui_kit::Shape(e, "Body", &disc->transform(), {-18, 0}, {120, 96}, colors::Secondary, 20);
  body->raycastTarget = false;
  auto* lens =
      ui_kit::Shape(e, "Lens", &disc->transform(), {60, 0}, {44, 70}, colors::Secondary, 12);
  lens->raycastTarget = false;
  auto* text = ui_kit::Place(e, "Text", p, {0, -30}, {720, 140});
  ui_kit::Label(e, &text->transform(), "Window.AdLevel.Text", "Watch a video to unlock this level",
                46, colors::Muted);
  Button* yes = ui_kit::MakeButton(e, "Watch", p, {0, -200}, {560, 130}, "Button.WatchVideo",
                                   "Watch video", ui_kit::ButtonStyle::Primary);
  // Watching goes through the window's own Yes, while the other button just closes it.
  OnClick(yes, w, [](Window& x) { x.Yes(); });
  Button* no = ui_kit::MakeButton(e, "Close", p, {0, -350}, {420, 100}, "Button.Close", "Close",
                                  ui_kit::ButtonStyle::Quiet);
  OnClick(no, w, [](Window& x) { x.CloseWindow(); });
  w->NotReadyWindow = notReady;
  return w;
}

// Said when a video-locked level is tapped while no video is ready.
AdsIconWindow* MakeAdsIconWindow(platform::Engine& e, platform::Transform* windows) {
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<AdsIconWindow>(e, windows, "AdsIconWindow", glm::vec2{780, 520}, &panel,
                                          false);
  platform::Transform* p = &panel->transform();
  auto* text = ui_kit::Place(e, "Text", p, {0, 90}, {680, 200});
  ui_kit::Label(e, &text->transform(), "Vexel video ads is not ready",
                "The video is not ready yet. Please try again later.", 48, colors::Text);
  Button* close = ui_kit::MakeButton(e, "Close", p, {0, -150}, {420, 110}, "Button.Close", "Close",
                                     ui_kit::ButtonStyle::Primary);
  OnClick(close, w, [](Window& x) { x.CloseWindow(); });
  return w;
}

}  // namespace

// Every place in MenuExtras is optional here: a null slot skips its part, and a null windows
// canvas leaves out both video windows, the skins screen and its button. The controller's
// AllWindows must already hold the scene's own windows, since this appends to the list.
void BuildMenuEconomy(platform::Engine& e, const MenuExtras& x) {
  EnsureEconomy(e);
  RewardAds* rewards = AddRewardServices(e);
  // The menu's windows take the dispatcher as they are created, before the scene's creation
  // calls run: it is this scene's from now on.
  if (!RewardAds::instance) RewardAds::instance = rewards;
  platform::Engine* engine = &e;
  // The sender is looked up at each event instead of being captured, so an event that arrives when
  // the scene has none is dropped. The engine is held by plain pointer and must outlive these
  // callbacks.
  auto send = [engine](const std::string& name) {
    if (EventSender* s = engine->FindObjectOfType<EventSender>()) s->Send(name);
  };
  rewards->addStarIndexed.Add(send);
  rewards->openSkinIndexed.Add(send);

  // Coins and energy in the top bar.
  if (x.coinsSlot) {
    CoinsPanel* coins = MakeCoinsPill(e, &x.coinsSlot->transform(), {0, 0}, {0.5f, 0.5f}, {230, 96},
                                      platform::Color{0, 0, 0, 0.32f});
    // The controller gets the pill's whole object, not the CoinsPanel component.
    if (x.menu) x.menu->CoinsPanel = coins->gameObject();
  }
  if (x.energySlot)
    MakeEnergyPill(e, &x.energySlot->transform(), {0, 0}, {0.5f, 0.5f}, {230, 96},
                   platform::Color{0, 0, 0, 0.32f});

  // The video-locked levels: the lock is asked for while the level list is built.
  e.BeginBatch();
  auto* control = e.CreateObject("LevelsAdsControl")->AddComponent<LevelsAdsControl>();
  // The period is set before Register and inside the batch, so the control has its configured
  // value by the time it is registered.
  control->LevelPeriod = EconomyConfig::Get().adLockPeriod;
  control->Register();
  e.EndBatch();
  // Built before the offer window, which keeps a pointer to it as its NotReadyWindow.
  Window* notReady = x.windows ? MakeAdsIconWindow(e, x.windows) : nullptr;
  LevelAdsWindow* adsWindow = x.windows ? MakeLevelAdsWindow(e, x.windows, notReady) : nullptr;
  if (adsWindow) {
    platform::Ref<LevelAdsWindow> ref(adsWindow);
    // This event is shared by the reward kinds, so adsIndex is compared first; without that test a
    // video watched for another reward would also run the level unlock.
    rewards->commonCalback.Add([ref] {
      if (ref && RewardAds::adsIndex == RewardKind::VideoLockedLevel) ref->AdsCallback();
    });
  }

  // The skins screen behind the button in the bottom bar.
  SkinsScreen skins = x.windows ? MakeSkinsScreen(e, x.windows) : SkinsScreen{};
  // The button is made only when there is a screen for it to open; with no windows canvas the slot
  // stays empty.
  if (x.skinsSlot && skins.screen) {
    Button* open = ui_kit::MakeButton(e, "Skins", &x.skinsSlot->transform(), {0, 0}, {290, 110},
                                      "Skins.Title", "Skins", ui_kit::ButtonStyle::Quiet);
    open->GetComponent<RectTransform>()->Stretch();  // the slot's third of the bar
    // A sign on the button while a locked skin is within the coins.
    auto* badge = ui_kit::Shape(e, "NewSkin", &open->transform(), {-28, 40}, {34, 34},
                                colors::Accent, 17, {1, 0.5f});
    badge->raycastTarget = false;
    auto* anim = badge->gameObject()->AddComponent<platform::Animator>();
    anim->updateMode = platform::Animator::UpdateMode::UnscaledTime;
    anim->keepStateOnDisable = true;
    platform::Ref<RoundedImage> dot(badge);
    // Idle hides the sign by scaling it to zero and leaves its object active, so the animator on
    // that same object is not switched off with it.
    anim->AddState("Idle", 0).AddTrack([dot](float) {
      if (dot) dot->transform().SetLocalScale(glm::vec3(0, 0, 1));
    });
    anim->AddState("New Skin", 1.2f, true).AddTrack([dot](float t) {
      // The scale swings around 0.85 by 0.25, one full wave per unit of t: 0.85 at t = 0, 1.10 at
      // t = 0.25 and 0.60 at t = 0.75.
      const float s = 0.85f + 0.25f * std::sin(t * 6.2831853f);
      if (dot) dot->transform().SetLocalScale(glm::vec3(s, s, 1));
    });
    // The skins preview gets the animator, as the choice between the two states is not made here.
    if (skins.preview) skins.preview->newSkinAnimator = anim;
    // The star locks' unlock animations hold it, as they hold the list.
    if (x.menu && x.menu->StarsLevel) x.menu->StarsLevel->SkinButton = open;
    platform::Ref<Window> screen(skins.screen);
    open->onClick.Add([screen] {
      // TapsAllowed is asked at the moment of the click, so a press made while the menu holds taps
      // back is ignored.
      if (screen && MenuSheduler::TapsAllowed()) screen->OpenWindow();
    });
  }

  if (x.menu) {
    x.menu->LevelAdsWindow = adsWindow;
    // The cast gives the braced list a single element type. The windows go after those the scene
    // listed, so the back key reaches them later, in this order; null ones are left out.
    for (Window* w : {static_cast<Window*>(adsWindow), notReady, skins.screen})
      if (w) x.menu->AllWindows.push_back(w);
  }
}

}  // namespace scenes
