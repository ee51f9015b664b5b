/*
 * Builds the level's result and pause windows, plain message windows and the settings window as
 * trees of UI objects, and wires their buttons. Each builder here gets a hidden root and a panel
 * from MakeWindowRoot, fills the panel, and stores in the window component the objects it has to
 * work with. Taps reach a window through OnClick, which holds it by a Ref, so a tap after the
 * window is gone does nothing. MakeGameWindows assembles the level's set, where the win, lose and
 * pause windows share one energy window that has to exist before them.
 */
#include "scenes/window_templates.h"

#include <algorithm>
#include <cmath>

#include "audio/music.h"
#include "audio/sounds.h"
#include "economy/add_coins_window.h"
#include "economy/energy_manager.h"
#include "economy/energy_window.h"
#include "levelplay/game_sheduler.h"
#include "locale/game_locale.h"
#include "locale/localizator.h"
#include "locale/localized_level_text.h"
#include "locale/localized_text.h"
#include "menu/load_scene_override.h"
#include "menu/switch_panel.h"
#include "platform/animator.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "scenes/economy_templates.h"
#include "scenes/play_settings_rows.h"
#include "scenes/services_objects.h"
#include "scenes/ui_kit.h"
#include "ui/pause_window.h"
#include "ui/rounded_image.h"
#include "ui/settings_window.h"
#include "ui/stars_reveal.h"
#include "ui/window_end.h"
#include "ui/window_lose.h"
#include "uihelpers/scroll_mark.h"

namespace scenes {

namespace {

using namespace platform::ui;
using ui_kit::ButtonStyle;
namespace colors = ui_kit::colors;

// Slight overshoot: the panel settles like a card dropped on the table.
float EaseOutBack(float t) {
  // The curve runs from 0 at t = 0 to 1 at t = 1 and peaks at about 1.07 near t = 0.61. A larger c
  // raises the peak; with c = 0 the overshoot is gone.
  const float c = 1.4f;
  const float u = t - 1.0f;
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

Text* Title(platform::Engine& e, platform::Transform* panel, glm::vec2 pos, const char* key,
            const char* text, platform::Color color = colors::Text) {
  // The anchor is the middle of the panel's top edge, so pos counts from there: the callers' {0,
  // -110} keeps its distance from the top whatever the panel's height.
  auto* rt = ui_kit::Place(e, "Title", panel, pos, {760, 110}, {0.5f, 1});
  return ui_kit::Label(e, &rt->transform(), key, text, 76, color);
}

// The callback receives the base Window and callers cast it down with static_cast, which checks
// nothing at run time. The type named in the lambda must be the one the window was made with.
template <typename F>
void OnClick(Button* b, Window* w, F fn) {
  platform::Ref<Window> ref(w);
  b->onClick.Add([ref, fn] {
    if (ref) fn(*ref);
  });
}

// A panel whose height follows its active rows, stacked top to bottom.
void StackRows(RoundedImage* panel, float spacing) {
  // Only the vertical fit is set, so the panel keeps its width while the rows decide its height.
  // The height a caller passed to MakeWindowRoot is just a starting value.
  platform::GameObject* po = panel->gameObject();
  auto* layout = po->AddComponent<VerticalLayoutGroup>();
  layout->padding = {60, 60, 64, 70};
  layout->spacing = spacing;
  po->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
}

// A full-width row of a stacked panel.
platform::Transform* Row(platform::Engine& e, platform::Transform* panel, const char* name,
                         float height) {
  return &ui_kit::Place(e, name, panel, {0, 0}, {760, height})->transform();
}

// "Level 3" for a main level (following the language), the level's own name for an extra one.
Text* LevelLabel(platform::Engine& e, platform::Transform* row) {
  const bool main = GameSheduler::CurrentGameMode == GameSheduler::GameMode::Arcade;
  Text* t = ui_kit::Label(e, row, "", main ? "" : GameSheduler::CurrentLevelParams.Name, 44,
                          colors::Muted);
  // CurrentLevel counts from zero, so 2 is shown as level 3. The label starts empty for a main
  // level because LocalizedLevelText supplies its wording.
  if (main)
    t->gameObject()->AddComponent<LocalizedLevelText>()->Number = GameSheduler::CurrentLevel + 1;
  return t;
}

// Rows stack in the order they are created, so moving a Row call moves that row on screen. The
// optional parts, CoinsPanel and AddStarButton, are stored as whole rows rather than the controls
// inside them: hiding only the control would leave its empty slot in the stack.
WindowEnd* MakeWin(platform::Engine& e, platform::Transform* canvas, Window* energy) {
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<WindowEnd>(e, canvas, "WinWindow", {880, 760}, &panel, false);
  // Low on the screen and not dimmed: the revealed picture above it is the reward (the camera
  // keeps the lower part of the screen free for this panel).
  w->GetComponent<Image>()->color = platform::Color{0, 0, 0, 0};
  // Anchor and pivot both sit at the bottom centre, so the panel stays 36 above the lower edge and
  // grows upwards as rows appear.
  RectTransform* prt = panel->rectTransform();
  prt->anchorMin = prt->anchorMax = {0.5f, 0};
  prt->pivot = {0.5f, 0};
  prt->anchoredPosition = {0, 36};
  StackRows(panel, 14);
  // Replaces the padding that StackRows has just set, so it has to come after that call.
  if (auto* layout = panel->GetComponent<VerticalLayoutGroup>()) layout->padding = {60, 60, 44, 50};
  platform::Transform* p = &panel->transform();
  Text* heading = ui_kit::Label(e, Row(e, p, "Title", 80), "Window.Win.Title", "Level complete!",
                                68, colors::Text);
  w->Heading = heading->GetComponent<LocalizedText>();
  LevelLabel(e, Row(e, p, "Level", 44));

  // Three stars, the middle one raised and larger; they pop in one by one.
  platform::Transform* stars = Row(e, p, "Stars", 200);
  const glm::vec2 pos[3] = {{-200, -20}, {0, 10}, {200, -20}};
  const float size[3] = {150, 196, 150};
  auto* reveal = stars->gameObject()->AddComponent<StarsReveal>();
  for (std::size_t k = 0; k < 3; ++k) {
    // pos[k] applies only to a star placed directly in the row. The lit star is a child of the dim
    // one and takes offset 0; applying pos[k] again would shift it twice, putting the left one at
    // {-400, -40}.
    auto picture = [&](const char* name, platform::Transform* parent, const char* path) {
      auto* rt = ui_kit::Place(e, name, parent, parent == stars ? pos[k] : glm::vec2(0),
                               {size[k], size[k]});
      auto* img = rt->gameObject()->AddComponent<Image>();
      img->sprite.path = path;
      img->preserveAspect = true;
      // For the middle star, 512 / 196 gives about 2.61 pixels per unit, which brings a picture
      // 512 pixels wide back to 196 units.
      img->pixelsPerUnit = 512.0f / size[k];  // native size = the authored size
      img->raycastTarget = false;
      return img;
    };
    w->InactiveStars[k] = picture("StarBack", stars, "pictures/star_disabled.png");
    w->ActiveStars[k] =
        picture("Star", &w->InactiveStars[k]->transform(), "pictures/star_cat_active.png");
    // Added from left to right, so StarsReveal holds the stars in the same order as ActiveStars.
    reveal->Stars.push_back(w->ActiveStars[k]);
  }

  // Coins of the run (the row goes when there are none).
  platform::Transform* coinsRow = Row(e, p, "Coins", 64);
  auto* coins = ui_kit::Shape(e, "Pill", coinsRow, {0, 0}, {260, 64}, colors::Soft, 32);
  coins->raycastTarget = false;
  w->CoinsPanel = coinsRow->gameObject();
  MakeCoinIcon(e, &coins->transform(), {-86, 0}, 46);
  auto* count = ui_kit::Place(e, "Count", &coins->transform(), {24, 0}, {160, 60});
  w->CoinsCount = ui_kit::Label(e, &count->transform(), "", "0", 42, colors::Accent);

  platform::Transform* starRow = Row(e, p, "AddStar", 96);
  Button* addStar = ui_kit::MakeButton(e, "Button", starRow, {0, 0}, {540, 96},
                                       "Window.Win.AddStar", "Get a star", ButtonStyle::Secondary);
  if (platform::Transform* mark = ui_kit::ButtonMark(e, addStar, 64))
    MakeVideoIcon(e, mark, {0, 0}, 64, colors::SecondaryText);
  w->AddStarButton = starRow->gameObject();
  OnClick(addStar, w, [](Window& x) { static_cast<WindowEnd&>(x).AddStar(); });

  platform::Transform* actions = Row(e, p, "Actions", 120);
  ui_kit::OneTextSize(actions);
  // Each button is 360 wide with its centre 190 from the middle, which leaves a gap of 20 between
  // the two and 10 at either end of the 760 row.
  Button* replay = ui_kit::MakeButton(e, "Replay", actions, {ui_kit::Mirror(-190), 0}, {360, 120},
                                      "Button.Replay", "Replay", ButtonStyle::Secondary);
  OnClick(replay, w, [](Window& x) { static_cast<WindowEnd&>(x).Reload(); });
  Button* home = ui_kit::MakeButton(e, "Home", actions, {ui_kit::Mirror(190), 0}, {360, 120},
                                    "Button.Home", "Home", ButtonStyle::Primary);
  OnClick(home, w, [](Window& x) { static_cast<WindowEnd&>(x).Home(); });
  AddShareRow(e, p, canvas);
  w->EnergyWindow = energy;
  return w;
}

WindowLose* MakeLose(platform::Engine& e, platform::Transform* canvas, Window* energy) {
  RoundedImage* panel = nullptr;
  // No edge line: the panel's height follows its rows.
  auto* w = MakeWindowRoot<WindowLose>(e, canvas, "LoseWindow", {880, 560}, &panel, false);
  // The panel grows with what it shows: the continue offer, when there is one, and the actions.
  StackRows(panel, 36);
  w->Fitter = panel->GetComponent<ContentSizeFitter>();
  w->Background = panel->rectTransform();
  platform::Transform* p = &panel->transform();

  auto* title = ui_kit::Place(e, "Title", p, {0, 0}, {760, 110});
  ui_kit::Label(e, &title->transform(), "Window.Lose.Title", "You lost", 80, colors::Lose);
  LevelLabel(e, Row(e, p, "Level", 50));

  // The offer is the big yellow action with its video mark; declining it is a quiet text.
  auto* part1 = ui_kit::Place(e, "Offer", p, {0, 0}, {760, 440});
  auto* offerBack =
      ui_kit::Shape(e, "Back", &part1->transform(), {0, 0}, {760, 440}, colors::Soft, 40);
  offerBack->raycastTarget = false;
  auto* q = ui_kit::Place(e, "Question", &part1->transform(), {0, -82}, {680, 120}, {0.5f, 1});
  ui_kit::Label(e, &q->transform(), "Window.Lose.ContinueOffer",
                "Continue from the last checkpoint?", 46, colors::Text);
  // Measured from the block's centre, Continue spans 64 to -76 and the decline button -114 to
  // -198, inside a block that ends at -220. Making either taller means moving the other or raising
  // the 440 given to both the block and its back shape.
  Button* cont = ui_kit::MakeButton(e, "Continue", &part1->transform(), {0, -6}, {600, 140},
                                    "Button.Continue", "Continue", ButtonStyle::Primary);
  if (platform::Transform* mark = ui_kit::ButtonMark(e, cont, 76))
    MakeVideoIcon(e, mark, {0, 0}, 76, colors::AccentText);
  OnClick(cont, w, [](Window& x) { static_cast<WindowLose&>(x).Ads(); });
  Button* no = ui_kit::MakeButton(e, "NoThanks", &part1->transform(), {0, -156}, {440, 84},
                                  "Button.NoThanks", "No, thanks", ButtonStyle::Quiet);
  OnClick(no, w, [](Window& x) { static_cast<WindowLose&>(x).Denied(); });
  w->Part1 = part1->gameObject();
  // The same object as Part1: whatever acts on AdButtons acts on the question and the decline
  // button too, not just on the video button.
  w->AdButtons.push_back(part1->gameObject());

  // Trying again costs a unit of energy, shown on the button; going home is the quieter way.
  auto* part2 = ui_kit::Place(e, "Actions", p, {0, 0}, {760, 130});
  ui_kit::OneTextSize(&part2->transform());
  // The widths differ, so the offsets do too: 440 centred 160 from the middle and 290 centred 225
  // on the other side leave a gap of 20 within the 760 block.
  Button* replay =
      ui_kit::MakeButton(e, "Replay", &part2->transform(), {ui_kit::Mirror(-160), 0}, {440, 130},
                         "Window.Lose.TryAgain", "Try again", ButtonStyle::Secondary);
  // Decided once, while the window is built: a later change of the endless state does not add or
  // remove the mark. With no manager at all the cost is shown. The "1" is fixed text, not read
  // from the manager.
  EnergyManager* energyStock = EnergyManager::instance.get();
  if (!energyStock || !energyStock->GetEndlessState())
    if (platform::Transform* mark = ui_kit::ButtonMark(e, replay, 84)) {
      MakeBoltIcon(e, mark, {-16, 0}, 54, colors::SecondaryText);
      auto* cost = ui_kit::Place(e, "Cost", mark, {24, 0}, {40, 60});
      ui_kit::Label(e, &cost->transform(), "", "1", 46, colors::SecondaryText);
    }
  OnClick(replay, w, [](Window& x) { static_cast<WindowLose&>(x).Reload(); });
  Button* home = ui_kit::MakeButton(e, "Home", &part2->transform(), {ui_kit::Mirror(225), 0},
                                    {290, 110}, "Button.Home", "Home", ButtonStyle::Quiet);
  OnClick(home, w, [](Window& x) { static_cast<WindowLose&>(x).Home(); });
  w->Part2 = part2->gameObject();
  w->EnergyWindow = energy;
  return w;
}

PauseWindow* MakePause(platform::Engine& e, platform::Transform* canvas, Window* energy) {
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<PauseWindow>(e, canvas, "PauseWindow", {760, 760}, &panel);
  platform::Transform* p = &panel->transform();
  Title(e, p, {0, -110}, "Window.Pause.Title", "Pause");
  // Offsets count from the panel's centre. Resume spans 155 to 25, Replay -10 to -130 and Home
  // -160 to -280, which leaves 100 free above the lower edge at -380.
  Button* resume = ui_kit::MakeButton(e, "Resume", p, {0, 90}, {520, 130}, "Button.Resume",
                                      "Resume", ButtonStyle::Primary);
  OnClick(resume, w, [](Window& x) { x.CloseWindow(); });
  Button* replay = ui_kit::MakeButton(e, "Replay", p, {0, -70}, {520, 120}, "Button.Replay",
                                      "Replay", ButtonStyle::Secondary);
  OnClick(replay, w, [](Window& x) { static_cast<PauseWindow&>(x).Reload(); });
  Button* home = ui_kit::MakeButton(e, "Home", p, {0, -220}, {520, 120}, "Button.Home", "Home",
                                    ButtonStyle::Quiet);
  OnClick(home, w, [](Window& x) { static_cast<PauseWindow&>(x).Home(); });
  w->EnergyWindow = energy;
  return w;
}

// A labelled ON/OFF switch of the sound or the music.
void AudioSwitch(platform::Engine& e, platform::Transform* parent, float y, const char* key,
                 const char* text, bool music) {
  platform::Transform* row = SettingsRow(e, parent, text, y, key, text);
  SwitchPanel* sw = MakeSwitch(e, row);
  sw->Slide1 = sw->gameObject()->AddComponent<EventTrigger>();
  // Only a starting look: the stored state is read when EnableEvent runs the handler below.
  sw->ShowState(true);
  platform::Ref<SwitchPanel> ref(sw);
  // Both handlers capture the flag by value and the switch by Ref, since they outlive this call
  // and may run when the switch is already gone.
  sw->EnableEvent.Add([ref, music] {
    if (!ref) return;
    if (music)
      ref->LoadMusicState();
    else
      ref->LoadSoundState();
  });
  sw->ChangeEvent.Add([ref, music] {
    if (!ref) return;
    if (music)
      ref->ChangeMusic();
    else
      ref->ChangeSound();
  });
}

}  // namespace

bool WindowsAnimate(const platform::Engine& e) { return e.GetSystem<UISystem>() != nullptr; }

// MakeWindowRoot calls this before the window has any content, so nothing about the content may be
// captured here; the poses look it up while they play.
void AddWindowAnimations(Window& window, RectTransform& panel) {
  auto* anim = window.gameObject()->AddComponent<platform::Animator>();
  // Real time keeps the animation moving while the game's own time is stopped or slowed.
  anim->updateMode = platform::Animator::UpdateMode::UnscaledTime;
  platform::Ref<Window> w(&window);
  platform::Ref<RectTransform> p(&panel);
  // Scale goes to the panel alone, while the fade reaches every graphic under the window, the
  // backdrop included. Inactive graphics are tinted as well, so a part switched on later does not
  // appear with a stale alpha.
  auto pose = [w, p](float scale, float alpha) {
    if (!w || !p) return;
    p->transform().SetLocalScale(glm::vec3(scale, scale, 1));
    const platform::Color tint{1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
    for (Graphic* g : w->gameObject()->GetComponentsInChildren<Graphic>(true))
      g->material.SetColor("_TintColor", tint);
  };
  // The scale starts at 0.85, passes 1 slightly (about 1.01 at the peak of the curve) and ends at
  // 1. The alpha is full from t = 0.625, so the last part of the settling is seen at full
  // strength.
  anim->AddState("Open", 0.25f).AddTrack([pose](float t) {
    pose(0.85f + 0.15f * EaseOutBack(t), std::min(1.0f, t * 1.6f));
  });
  // Shrinks to 0.9 while fading to nothing. The event sits at the very end of the state, so the
  // window is closed only once it has become invisible.
  anim->AddState("Close", 0.2f)
      .AddTrack([pose](float t) { pose(1.0f - 0.1f * t, 1.0f - t); })
      .AddEvent(1.0f, [w] {
        if (w) w->CloseWindowWithAnimation();
      });
  window.WindowAnimator = anim;
}

Window* MakeMessageWindow(platform::Engine& e, platform::Transform* canvas, const char* name,
                          const char* titleKey, const char* title, const char* textKey,
                          const char* text) {
  // The base Window type is enough, because the only action is closing. The height is fixed, so a
  // long text has to fit the 680 by 160 box between the title and the button.
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<Window>(e, canvas, name, {800, 560}, &panel);
  platform::Transform* p = &panel->transform();
  Title(e, p, {0, -110}, titleKey, title);
  auto* body = ui_kit::Place(e, "Text", p, {0, 30}, {680, 160});
  ui_kit::Label(e, &body->transform(), textKey, text, 48, colors::Muted);
  Button* close = ui_kit::MakeButton(e, "Close", p, {0, -180}, {420, 120}, "Button.Close", "Close",
                                     ButtonStyle::Primary);
  OnClick(close, w, [](Window& x) { x.CloseWindow(); });
  return w;
}

// The order of the calls matters twice: for the pointers that windows hold to each other, and for
// which window is drawn over which.
GameWindows MakeGameWindows(platform::Engine& e) {
  ui_kit::EnsureTexts();
  LoadSceneOverride::Ensure(e);
  Canvas* canvas = ui_kit::MakeCanvas(e, "Windows", 10);
  platform::Transform* root = &canvas->transform();
  GameWindows out;
  // Later siblings draw on top: the energy notice covers the window that asked for it.
  auto* holder = CreateUIObject(e, "Results", root);
  holder->GetComponent<RectTransform>()->Stretch();
  out.energy = MakeEnergyWindow(e, root);
  out.win = MakeWin(e, &holder->transform(), out.energy);
  out.win->CoinsWindow = MakeAddCoinsWindow(e, root);
  out.lose = MakeLose(e, &holder->transform(), out.energy);
  out.pause = MakePause(e, &holder->transform(), out.energy);
  return out;
}

SettingsWindow* MakeSettingsWindow(platform::Engine& e, platform::Transform* canvas) {
  ui_kit::EnsureTexts();
  RoundedImage* panel = nullptr;
  constexpr float kHeight = 1440;
  auto* w = MakeWindowRoot<SettingsWindow>(e, canvas, "SettingsWindow", {880, kHeight}, &panel);
  platform::Transform* p = &panel->transform();
  Title(e, p, {0, -110}, "Window.Settings.Title", "Settings");
  // Rows are placed by hand from here down. With a height of 1440 the first sits at 470, then
  // music at 340, sound at 215, the play settings from 90 and the service row at -345.
  const float top = kHeight * 0.5f - 250;

  // The language first: its list opens downwards over the rows below, inside the panel.
  platform::Transform* langRow =
      SettingsRow(e, p, "Language", top, "Settings.Language", "Language", 400);
  // Read once while building: it selects the side of the box, the dropdown's direction and the
  // scroll mark. The box is 400 wide and centred 180 from the middle, so its outer end meets the
  // edge of a 760 row.
  const bool rtl = Localizator::IsRightToLeft(Localizator::GetActiveLanguage());
  auto* box = ui_kit::Shape(e, "Dropdown", langRow, {rtl ? -180.0f : 180.0f, 0}, {400, 96},
                            colors::Soft, 48);
  Text* caption = ui_kit::Label(e, &box->transform(), "", "", 40, colors::Text);
  caption->wrap = false;
  caption->rectTransform()->SetOffsets({34, 0}, {-34, 0});  // clear of the rounded ends
  // No languages are filled in here, and the caption starts empty; the dropdown is handed to
  // GameLocale on the same object.
  auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
  dropdown->captionText = caption;
  // A shade lighter than the panel: the list lies on the rows below it.
  const platform::Color list{0.18f, 0.19f, 0.34f, 1};
  dropdown->listColor = list;
  dropdown->itemColor = list;
  dropdown->selectedItemColor = {0.26f, 0.27f, 0.44f, 1};
  dropdown->itemTextColor = colors::Text;
  dropdown->itemFontSize = 40;
  dropdown->itemHeight = 96;
  // Down to just above Close, the width of the rows.
  const float listTop = top - 56, listBottom = -kHeight * 0.5f + 195;
  auto* listArea = ui_kit::Place(e, "ListArea", p, {0, (listTop + listBottom) * 0.5f},
                                 {760, listTop - listBottom});
  dropdown->listArea = listArea;
  dropdown->rightToLeft = rtl;
  // The mark is added from a callback because the list object does not exist yet while the window
  // is being built.
  dropdown->onListCreated = [rtl](platform::GameObject& list) { AddScrollMark(list, rtl); };
  box->gameObject()->AddComponent<GameLocale>()->DropdownLanguage = dropdown;

  AudioSwitch(e, p, top - 130, "Settings.Music", "Music", true);
  AudioSwitch(e, p, top - 255, "Settings.Sound", "Sound", false);
  AddPlaySettingsRows(e, p, top - 380);
  // Full-width rows: the longest translations keep one line at full size.
  AddSettingsServiceRow(e, p, {0, top - 815});

  Button* close = ui_kit::MakeButton(e, "Close", p, {0, -kHeight * 0.5f + 115}, {420, 120},
                                     "Button.Close", "Close", ButtonStyle::Primary);
  OnClick(close, w, [](Window& x) { x.CloseWindow(); });
  return w;
}

}  // namespace scenes
