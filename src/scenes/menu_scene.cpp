#include "scenes/menu_scene.h"

#include "platform/render/render_system.h"

#include "ads/reward_ads.h"
#include "levelplay/bezier_curve.h"
#include "levelplay/game_sheduler.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "levels/project_config.h"
#include "levels/purchase_level_keeper.h"
#include "locale/localizator.h"
#include "menu/create_menu_curve.h"
#include "menu/curve_blink_control.h"
#include "menu/level_follow_object.h"
#include "menu/levels_scroll_effects.h"
#include "menu/load_scene_override.h"
#include "menu/main_chapters_control.h"
#include "menu/menu_line.h"
#include "menu/menu_pictures.h"
#include "menu/menu_sheduler.h"
#include "menu/play_level_window.h"
#include "menu/purchase_chapters_levels.h"
#include "menu/scroll.h"
#include "menu/scroll_content.h"
#include "menu/stars_levels_close.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/economy_setup.h"
#include "scenes/menu_config.h"
#include "scenes/menu_extras.h"
#include "scenes/menu_tile_template.h"
#include "scenes/menu_windows.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "services/analytics.h"
#include "services/event_sender.h"
#include "services/send_with_firebase.h"
#include "ui/rounded_image.h"
#include "ui/settings_window.h"

namespace scenes {

namespace {

using namespace platform::ui;
namespace colors = ui_kit::colors;

// A full-screen vertical list: the view, its content (anchored at the bottom: the path climbs
// from there), the drag rules of the level list.
platform::Template MakeScrollTemplate() {
  platform::Template t;
  t.name = "LevelScroll";
  t.build = [](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* view = CreateUIObject(e, "Scroll View", parent);
    view->GetComponent<RectTransform>()->Stretch();
    // Transparent, but a raycast target: a drag anywhere on the list scrolls it.
    view->AddComponent<Image>()->color = platform::Color{0, 0, 0, 0};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->decelerationRate = 0.2f;
    // Anchors from 0 to 1 across and 0 to 0 upwards, with a zero sizeDelta, give the content the
    // view's full width and no height yet. The height has to come from whoever fills the list.
    auto* content = CreateUIObject(e, "Content", &view->transform())->GetComponent<RectTransform>();
    content->anchorMin = {0, 0};
    content->anchorMax = {1, 0};
    content->pivot = {0.5f, 0};
    content->sizeDelta = {0, 0};
    scroll->content = content;
    // ScrollRect and ScrollContent must get the same rectangle, or one would scroll what the other
    // does not know about.
    view->AddComponent<ScrollContent>()->Content = content;
    view->AddComponent<Scroll>();
    return view;
  };
  return t;
}

// Both arguments are captured by value, because build runs after this function has returned. The
// main list passes its analytics function; the packs pass an empty one and ask for no highlight
// room.
platform::Template MakeCurveTemplate(std::function<void(const std::string&)> send,
                                     bool roomForHighlight = true) {
  platform::Template t;
  t.name = "MenuCurve";
  t.build = [send, roomForHighlight](platform::Engine& e, platform::Transform* parent) {
    // Read when a curve is built, not when the template is made, so a MenuConfig::Set in between
    // still counts.
    const MenuConfig& config = MenuConfig::Get();
    platform::GameObject* go = CreateUIObject(e, "Curve", parent);
    auto* curve = go->AddComponent<CreateMenuCurve>();
    curve->Curve = go->AddComponent<BezierCurve>();
    curve->RoomForHighlight = roomForHighlight;
    curve->Width = config.curveWidth;
    curve->Height = config.curveHeight;
    curve->LevelPoint = MakeLevelTileTemplate(send);
    curve->ExtraPoint = MakeExtraTileTemplate();
    platform::GameObject* lineObj = CreateUIObject(e, "Line", &go->transform());
    lineObj->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    auto* line = lineObj->AddComponent<MenuLine>();
    line->color = platform::Color{0.62f, 0.60f, 1.0f, 0.28f};
    line->width = 12;
    line->dotColor = platform::Color{1.0f, 0.86f, 0.55f, 1.0f};
    curve->Line = line;
    auto* blink = lineObj->AddComponent<CurveBlinkControl>();
    // Despite the field's name this is the drawn MenuLine, not the BezierCurve that sits on the
    // parent object.
    blink->Curve = line;
    blink->Speed = 0.6f;
    // The game's name above the last tile.
    auto* logo = ui_kit::Place(e, "Logo", &go->transform(), {0, 0}, {800, 200});
    ui_kit::Label(e, &logo->transform(), "AppName", "Lumivo", 130, colors::Text);
    auto* sub = ui_kit::Place(e, "Tagline", &logo->transform(), {0, -120}, {800, 70});
    ui_kit::Label(e, &sub->transform(), "", "", 40, colors::Muted);
    curve->Logo = logo->gameObject();
    return go;
  };
  return t;
}

// A top-bar pill: an icon and a number.
Text* Counter(platform::Engine& e, platform::Transform* parent, const char* name, glm::vec2 pos,
              glm::vec2 anchor, const char* icon) {
  // The corner radius of 48 is half the height of 96, which rounds the ends fully. The label is
  // returned so that the caller can have the number updated; until then it shows 0.
  RoundedImage* pill =
      ui_kit::Shape(e, name, parent, pos, {230, 96}, platform::Color{0, 0, 0, 0.32f}, 48, anchor);
  pill->raycastTarget = false;
  auto* iconRt = ui_kit::Place(e, "Icon", &pill->transform(), {-70, 0}, {70, 70});
  auto* img = iconRt->gameObject()->AddComponent<Image>();
  img->sprite.path = icon;
  img->preserveAspect = true;
  img->raycastTarget = false;
  auto* textRt = ui_kit::Place(e, "Count", &pill->transform(), {30, 0}, {140, 90});
  return ui_kit::Label(e, &textRt->transform(), "", "0", 48, colors::Text);
}

// The packs' page: a title between arrows, the shown pack's path, the pack dots.
platform::GameObject* MakeExtraLevelsPage(platform::Engine& e, platform::Transform* canvas,
                                          platform::Template scroll, platform::Template curve) {
  platform::GameObject* page = CreateUIObject(e, "ExtraLevelsPage", canvas);
  page->GetComponent<RectTransform>()->Stretch();
  page->AddComponent<Image>()->color = platform::Color{0.07f, 0.08f, 0.15f, 1};
  platform::Transform* p = &page->transform();
  auto* lists = CreateUIObject(e, "Packs", p)->GetComponent<RectTransform>();
  lists->Stretch();
  lists->SetOffsets({0, 200}, {0, -250});
  auto* shade = ui_kit::Place(e, "TopShade", p, {0, -125}, {0, 250}, {0.5f, 1});
  shade->anchorMin.x = 0;
  shade->anchorMax.x = 1;
  shade->gameObject()->AddComponent<Image>()->color = platform::Color{0.07f, 0.08f, 0.15f, 1};
  // The header: the pack's picture at the reading start, its name and how far it is played.
  const bool rtl = Localizator::IsRightToLeft(Localizator::GetActiveLanguage());
  const float side = rtl ? -1.0f : 1.0f;
  // A light disc: a pack's header art may be dark (paw prints), and the page is dark.
  auto* artBack = ui_kit::Shape(e, "Art", p, {side * -200, -125}, {124, 124},
                                platform::Color{0.93f, 0.94f, 1.0f, 0.92f}, 62, {0.5f, 1});
  artBack->raycastTarget = false;
  auto* artRt = ui_kit::Place(e, "Picture", &artBack->transform(), {0, 0}, {92, 92});
  Image* art = artRt->gameObject()->AddComponent<Image>();
  art->preserveAspect = true;
  art->raycastTarget = false;
  const TextAnchor start = rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
  // Between the art and the far arrow on the narrowest canvas (900 units on a tall phone).
  auto* title = ui_kit::Place(e, "Title", p, {side * 95, -100}, {370, 96}, {0.5f, 1});
  Text* titleText = ui_kit::Label(e, &title->transform(), "", "", 66, colors::Text, start);
  auto* progress = ui_kit::Place(e, "Progress", p, {side * 95, -170}, {370, 54}, {0.5f, 1});
  Text* progressText = ui_kit::Label(e, &progress->transform(), "", "", 40, colors::Muted, start);
  Button* prev = ui_kit::MakeButton(e, "Previous", p, {110, -125}, {120, 120}, "", "<",
                                    ui_kit::ButtonStyle::Quiet);
  Button* next = ui_kit::MakeButton(e, "Next", p, {-110, -125}, {120, 120}, "", ">",
                                    ui_kit::ButtonStyle::Quiet);
  for (auto [b, anchor] : {std::pair{prev, glm::vec2(0, 1)}, std::pair{next, glm::vec2(1, 1)}}) {
    auto* rt = b->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
  }
  auto* dots = ui_kit::Place(e, "Dots", p, {0, 110}, {400, 60}, {0.5f, 0});
  Button* close = ui_kit::MakeButton(e, "Close", p, {-160, 110}, {220, 100}, "Button.Close",
                                     "Close", ui_kit::ButtonStyle::Quiet);
  auto* closeRt = close->GetComponent<RectTransform>();
  closeRt->anchorMin = closeRt->anchorMax = {1, 0};

  auto* packs = e.CreateObject("PurchaseChaptersLevels", p)->AddComponent<PurchaseChaptersLevels>();
  packs->ScrollTemplate = std::move(scroll);
  packs->CurveTemplate = std::move(curve);
  packs->ChaptersScroll = lists->gameObject();
  packs->ScrollsParent = lists;
  packs->ChapterPanel = dots->gameObject();
  packs->PackTitle = titleText;
  packs->PackProgress = progressText;
  packs->PackArt = art;
  platform::Template dot;
  dot.name = "ChapterPoint";
  dot.build = [](platform::Engine& eng, platform::Transform* parent) {
    RoundedImage* d = ui_kit::Shape(eng, "Point", parent, {0, 0}, {34, 34}, colors::Accent, 17);
    d->raycastTarget = false;
    return d->gameObject();
  };
  packs->ChapterPointTemplate = dot;
  platform::Ref<PurchaseChaptersLevels> ref(packs);
  // Right to left the packs run the other way: the left arrow goes on, the right one back.
  prev->onClick.Add([ref, rtl] {
    if (ref) rtl ? ref->Next() : ref->Previous();
  });
  next->onClick.Add([ref, rtl] {
    if (ref) rtl ? ref->Previous() : ref->Next();
  });
  platform::Ref<platform::GameObject> pageRef(page);
  close->onClick.Add([pageRef] {
    if (pageRef) pageRef->SetActive(false);
  });
  page->SetActive(false);
  return page;
}

}  // namespace

// Starts the main-story level with this index, counted from 0. With no catalogue or an index
// outside it nothing changes: of 30 levels, 0 to 29 start, while 30 and -1 just return.
void StartMainLevel(int index) {
  PellmarLevel* catalog = PellmarLevel::instance.get();
  if (!catalog || index < 0 || index >= catalog->GetLevelCount()) return;
  GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
  GameSheduler::CurrentLevel = index;
  GameSheduler::CurrentLevelParams = catalog->GetLevelParams(index);
  // The load comes last, so that the mode, the index and the parameters already belong to the new
  // level when the game scene starts.
  LoadSceneOverride::LoadScene("Game", false);
}

void BuildMenuScene(platform::Scene& scene) {
  platform::Engine& e = scene.engine();
  ui_kit::EnsureTexts();
  LoadSceneOverride::Ensure(e);
  const MenuConfig& config = MenuConfig::Get();
  // Made before the list, so they read their stars before the tiles are built.
  if (!PellmarLevel::instance)
    LevelCatalogLoader::CreateCatalog(
        e, LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder()));
  if (!PurchaseLevelKeeper::instance)
    LevelCatalogLoader::CreateKeeper(
        e, LevelCatalogLoader::LoadPacks(LevelCatalogLoader::DefaultPacksFolder()));
  e.CreateObject("MenuPictures")->AddComponent<MenuPictures>();
  // The start window's extra star is a rewarded video.
  if (!RewardAds::instance)
    ConnectRewardNames(*e.CreateObject("RewardAds")->AddComponent<RewardAds>());

  // The controller and the star locks come before the list: building it runs the lock
  // computation, which asks both.
  auto* menu = e.CreateObject("MenuSheduler")->AddComponent<MenuSheduler>();
  menu->Android = &AndroidProjectConfig::Get();
  menu->OpenAllLevels = config.openAllLevels;
  menu->ClearAllProgress = config.clearAllProgress;
  auto* locks = e.CreateObject("StarsLevelsClose")->AddComponent<StarsLevelsClose>();
  locks->TestAnimations = config.testAnimations;
  for (const MenuConfig::StarLock& l : config.starLocks)
    locks->Levels.push_back({l.stars, l.level, false, {}});
  menu->StarsLevel = locks;
  e.CreateObject("EventSystem")->AddComponent<EventSystem>();
  // Analytics of the menu: the level starts.
  auto* sender = e.CreateObject("EventSender")->AddComponent<EventSender>();
  platform::GameObject* analyticsObj = e.CreateObject("Analytics");
  analyticsObj->AddComponent<Analytics>();
  analyticsObj->AddComponent<SendWithFirebase>();
  platform::Ref<EventSender> senderRef(sender);
  auto send = [senderRef](const std::string& name) {
    if (senderRef) senderRef->Send(name);
  };

  Canvas* canvas = ui_kit::MakeCanvas(e, "Menu UI", 0);
  platform::Transform* root = &canvas->transform();
  auto* back = CreateUIObject(e, "Background", root)->GetComponent<RectTransform>();
  back->Stretch();
  auto* backImage = back->gameObject()->AddComponent<Image>();
  backImage->color = platform::Color{0.08f, 0.09f, 0.16f, 1};
  backImage->raycastTarget = false;
  // The backdrop never moves: drawn once per screen size, then copied. It paints every pixel,
  // so the screen is not cleared under it.
  back->gameObject()->AddComponent<LayerCache>();
  back->gameObject()->AddComponent<platform::ScreenBackdrop>();
  for (auto [pos, size, c] :
       {std::tuple{glm::vec2(-260, 560), 900.0f, platform::Color{0.35f, 0.30f, 0.85f, 0.10f}},
        std::tuple{glm::vec2(300, -420), 1000.0f, platform::Color{0.20f, 0.55f, 0.80f, 0.08f}}}) {
    auto* glow = ui_kit::Shape(e, "Glow", &back->transform(), pos, {size, size}, c, size * 0.5f);
    glow->raycastTarget = false;
  }

  // The level list fills the screen; the bars float over it.
  auto* lists = CreateUIObject(e, "Chapters", root)->GetComponent<RectTransform>();
  lists->Stretch();

  // The bars sit on soft bands, so tiles scrolling under them never clash with their text.
  for (auto [name, anchor, y] : {std::tuple{"TopShade", glm::vec2(0.5f, 1), -110.0f},
                                 std::tuple{"BottomShade", glm::vec2(0.5f, 0), 110.0f}}) {
    auto* shade = ui_kit::Place(e, name, root, {0, y}, {0, 220}, anchor);
    shade->anchorMin.x = 0;
    shade->anchorMax.x = 1;
    auto* img = shade->gameObject()->AddComponent<Image>();
    img->color = platform::Color{0.08f, 0.09f, 0.16f, 0.94f};
    img->raycastTarget = false;
    shade->gameObject()->AddComponent<LayerCache>();
  }
  // The bars span the screen less a margin: on a narrow canvas (a tall phone) nothing is cut.
  auto* top = ui_kit::Place(e, "TopBar", root, {0, -110}, {-60, 130}, {0.5f, 1});
  top->anchorMin.x = 0;
  top->anchorMax.x = 1;
  // Right to left the bar reads the other way: stars and coins from the right, energy at left.
  const float start = ui_kit::Mirror(1) < 0 ? 1.0f : 0.0f;
  Text* stars = Counter(e, &top->transform(), "Stars", {ui_kit::Mirror(130), 0}, {start, 0.5f},
                        "pictures/star_cat_active.png");
  locks->StarsCount = stars;
  auto* coinsSlot = ui_kit::Place(e, "CoinsSlot", &top->transform(), {ui_kit::Mirror(390), 0},
                                  {230, 96}, {start, 0.5f});
  auto* energySlot = ui_kit::Place(e, "EnergySlot", &top->transform(), {ui_kit::Mirror(-130), 0},
                                   {230, 96}, {1 - start, 0.5f});
  top->gameObject()->AddComponent<LayerCache>();
  menu->UI.push_back(top->gameObject());

  auto* bottom = ui_kit::Place(e, "BottomBar", root, {0, 110}, {-60, 130}, {0.5f, 0});
  bottom->anchorMin.x = 0;
  bottom->anchorMax.x = 1;
  ui_kit::OneTextSize(&bottom->transform());
  // Three equal thirds of the bar, whatever the screen's width; right to left the bar reads
  // the other way: Skins at the right end, Settings at the left.
  const bool rtlBar = ui_kit::Mirror(1) < 0;
  auto third = [&](RectTransform* rt, int slot) {
    const int k = rtlBar ? 2 - slot : slot;
    rt->anchorMin = {k / 3.0f, 0.5f};
    rt->anchorMax = {(k + 1) / 3.0f, 0.5f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {-16, 110};
  };
  auto* skinsSlot = ui_kit::Place(e, "SkinsSlot", &bottom->transform(), {0, 0}, {290, 110});
  third(skinsSlot, 0);
  Button* extraButton =
      ui_kit::MakeButton(e, "ExtraLevels", &bottom->transform(), {0, 0}, {290, 110},
                         "Menu.ExtraLevels", "Extra levels", ui_kit::ButtonStyle::Secondary);
  third(extraButton->GetComponent<RectTransform>(), 1);
  Button* settingsButton =
      ui_kit::MakeButton(e, "Settings", &bottom->transform(), {0, 0}, {290, 110},
                         "Window.Settings.Title", "Settings", ui_kit::ButtonStyle::Quiet);
  third(settingsButton->GetComponent<RectTransform>(), 2);
  bottom->gameObject()->AddComponent<LayerCache>();
  menu->UI.push_back(bottom->gameObject());

  Canvas* windowsCanvas = ui_kit::MakeCanvas(e, "Windows", 10);
  platform::Transform* windows = &windowsCanvas->transform();
  const MenuWindows w = MakeMenuWindows(e, windows);
  SettingsWindow* settings = MakeSettingsWindow(e, windows);
  menu->PlayWindow = w.play;
  w.play->onLevelStart.Add(send);
  menu->LevelInfoWindow = w.levelInfo;
  menu->StarsInfoWindow = w.starsInfo;
  w.play->UI = menu->UI;
  // The back key closes them in this order, one per press.
  menu->AllWindows = {w.play, w.starsInfo, w.levelInfo, settings};
  platform::Ref<SettingsWindow> settingsRef(settings);
  settingsButton->onClick.Add([settingsRef] {
    if (settingsRef && MenuSheduler::TapsAllowed()) settingsRef->OpenWindow();
  });

  // A dot like the player's runs along the path from a few tiles back to the level to play.
  auto* follower = e.CreateObject("LevelFollowObject")->AddComponent<LevelFollowObject>();
  {
    auto* dot = ui_kit::Shape(e, "Follower", root, {0, 0}, {120, 120},
                              platform::Color{1.0f, 0.72f, 0.30f, 0.35f}, 60);
    dot->raycastTarget = false;
    auto* ring = ui_kit::Shape(e, "Ring", &dot->transform(), {0, 0}, {64, 64},
                               platform::Color{1.0f, 0.62f, 0.18f, 1}, 32);
    ring->raycastTarget = false;
    auto* core =
        ui_kit::Shape(e, "Core", &dot->transform(), {0, 0}, {40, 40}, platform::Color::White(), 20);
    core->raycastTarget = false;
    dot->gameObject()->SetActive(false);
    follower->FollowObject = dot->gameObject();
    follower->Speed = 4;
  }
  menu->Follow = follower;

  auto* effects = e.CreateObject("LevelsScrollEffects")->AddComponent<LevelsScrollEffects>();
  effects->unit = CreateMenuCurve::Unit;

  // Last: its creation builds the tiles and runs the lock computation.
  auto* chapters = e.CreateObject("MainChaptersControl")->AddComponent<MainChaptersControl>();
  chapters->ScrollTemplate = MakeScrollTemplate();
  chapters->CurveTemplate = MakeCurveTemplate(send);
  chapters->ChaptersScroll = lists->gameObject();
  const int count = PellmarLevel::instance ? PellmarLevel::instance->GetLevelCount() : 0;
  chapters->ChaptersPrefs = {{"Main Story", count}};
  effects->chaptersControl = chapters;
  locks->Chapters = chapters;

  // The extra packs' page, over the menu and under the windows.
  Canvas* packsCanvas = ui_kit::MakeCanvas(e, "Extra Levels", 5);
  platform::GameObject* page = MakeExtraLevelsPage(
      e, &packsCanvas->transform(), MakeScrollTemplate(), MakeCurveTemplate({}, false));
  menu->ExtraLevelsPage = page;
  platform::Ref<platform::GameObject> pageRef(page);
  extraButton->onClick.Add([pageRef] {
    if (pageRef && MenuSheduler::TapsAllowed()) pageRef->SetActive(true);
  });

  MenuExtras extras;
  extras.menu = menu;
  extras.canvas = root;
  extras.windows = windows;
  extras.coinsSlot = coinsSlot;
  extras.energySlot = energySlot;
  extras.skinsSlot = skinsSlot;
  BuildMenuEconomy(e, extras);
  BuildMenuServices(e, extras);
  BuildMenuTutorial(e, extras);
}

// Only ties the name "Menu" to the builder; nothing is created here.
void RegisterMenuScene(platform::Engine& engine) { engine.RegisterScene("Menu", BuildMenuScene); }

}  // namespace scenes
