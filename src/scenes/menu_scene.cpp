#include "scenes/menu_scene.h"

#include <algorithm>

#include "levelplay/game_sheduler.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "locale/localized_text.h"
#include "menu/load_scene_override.h"
#include "menu/menu_sheduler.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "ui/rounded_image.h"
#include "ui/settings_window.h"

namespace scenes {

namespace {

using namespace platform::ui;
namespace colors = ui_kit::colors;

constexpr float kRowHeight = 200, kRowGap = 28;

std::string PreviewOf(const std::string& picture) {
  const std::string ext = ".png";
  if (picture.size() > ext.size() &&
      picture.compare(picture.size() - ext.size(), ext.size(), ext) == 0)
    return picture.substr(0, picture.size() - ext.size()) + "_preview.png";
  return picture;
}

Image* Picture(platform::Engine& e, platform::Transform* parent, const char* name, glm::vec2 pos,
               float size, const std::string& path) {
  auto* rt = ui_kit::Place(e, name, parent, pos, {size, size});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->sprite.path = path;
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

// One level: its number, its picture and its stars; a tap starts it.
void MakeRow(platform::Engine& e, platform::Transform* content, int index,
             const LevelParams& level) {
  auto* row = ui_kit::Place(e, "Level", content,
                            {0, -(kRowHeight + kRowGap) * static_cast<float>(index) - kRowGap},
                            {-80, kRowHeight}, {0.5f, 1});
  row->anchorMin = {0, 1};
  row->anchorMax = {1, 1};
  row->pivot = {0.5f, 1};
  const bool done = level.Stars > 0;
  auto* card = row->gameObject()->AddComponent<RoundedImage>();
  card->radius = 48;
  card->color =
      done ? platform::Color{0.16f, 0.18f, 0.34f, 1} : platform::Color{0.13f, 0.14f, 0.27f, 1};
  platform::Transform* r = &row->transform();

  auto* badge = ui_kit::Shape(e, "Number", r, {110, 0}, {124, 124},
                              done ? colors::Accent : colors::Soft, 62, {0, 0.5f});
  badge->raycastTarget = false;
  ui_kit::Label(e, &badge->transform(), "", std::to_string(index + 1), 58,
                done ? colors::AccentText : colors::Text);

  auto* name = ui_kit::Place(e, "Name", r, {390, 30}, {380, 70}, {0, 0.5f});
  ui_kit::Label(e, &name->transform(), "", "", 50, colors::Text, TextAnchor::MiddleLeft)
      ->gameObject()
      ->AddComponent<LocalizedLevelText>()
      ->Number = index + 1;
  auto* stars = ui_kit::Place(e, "Stars", r, {390, -40}, {380, 70}, {0, 0.5f});
  for (int s = 0; s < 3; ++s)
    Picture(e, &stars->transform(), "Star", {-150.0f + 72.0f * static_cast<float>(s), 0}, 62,
            s < level.Stars ? "pictures/star_cat_active.png" : "pictures/star_disabled.png");
  if (level.FinalPicture) {
    auto* frame = ui_kit::Shape(e, "Preview", r, {-110, 0}, {150, 150},
                                platform::Color{1, 1, 1, 0.07f}, 32, {1, 0.5f});
    frame->raycastTarget = false;
    // Unfinished levels keep their picture dim: revealing it is the reward.
    Image* pic =
        Picture(e, &frame->transform(), "Picture", {0, 0}, 120, PreviewOf(level.FinalPicture.path));
    if (!done) pic->color = platform::Color{0.35f, 0.37f, 0.55f, 0.55f};
  }

  auto* button = row->gameObject()->AddComponent<Button>();
  button->colors.pressedColor = {0.85f, 0.85f, 0.9f, 1};
  button->onClick.Add([index] {
    if (MenuSheduler::ButtonsActive && MenuSheduler::isClickable()) StartMainLevel(index);
  });
}

// Fills the list once the catalog has read the stars: the catalog made in the same scene build
// only wakes up when the build ends, just before this does.
class MenuLevelList : public platform::Component {
 public:
  RectTransform* content = nullptr;
  Text* total = nullptr;
  float viewHeight = 0;

  void Awake() override {
    PellmarLevel* catalog = PellmarLevel::instance.get();
    const int count = catalog ? catalog->GetLevelCount() : 0;
    int done = 0, stars = 0;
    for (int i = 0; i < count; ++i) {
      const LevelParams level = catalog->GetLevelParams(i);
      stars += level.Stars;
      done += level.Stars > 0 ? 1 : 0;
      MakeRow(engine(), &content->transform(), i, level);
    }
    if (total) total->text = std::to_string(stars) + " / " + std::to_string(count * 3);
    content->sizeDelta = {0, (kRowHeight + kRowGap) * static_cast<float>(count) + kRowGap};
    // Open on the first level without stars (the scroll view keeps the content in bounds).
    const float span = std::max(0.0f, content->sizeDelta.y - viewHeight);
    content->anchoredPosition.y = std::clamp(
        (kRowHeight + kRowGap) * static_cast<float>(std::min(done, std::max(0, count - 1))), 0.0f,
        span);
  }
};

}  // namespace

void StartMainLevel(int index) {
  PellmarLevel* catalog = PellmarLevel::instance.get();
  if (!catalog || index < 0 || index >= catalog->GetLevelCount()) return;
  GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
  GameSheduler::CurrentLevel = index;
  GameSheduler::CurrentLevelParams = catalog->GetLevelParams(index);
  LoadSceneOverride::LoadScene("Game", false);
}

void BuildMenuScene(platform::Scene& scene) {
  platform::Engine& e = scene.engine();
  ui_kit::EnsureTexts();
  LoadSceneOverride::Ensure(e);
  // Made before the list, so it reads its stars before the list is filled.
  if (!PellmarLevel::instance)
    LevelCatalogLoader::CreateCatalog(
        e, LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder()));
  auto* menu = e.CreateObject("MenuSheduler")->AddComponent<MenuSheduler>();
  e.CreateObject("EventSystem")->AddComponent<EventSystem>();

  Canvas* canvas = ui_kit::MakeCanvas(e, "Menu UI", 0);
  platform::Transform* root = &canvas->transform();
  auto* back = CreateUIObject(e, "Background", root)->GetComponent<RectTransform>();
  back->Stretch();
  auto* backImage = back->gameObject()->AddComponent<Image>();
  backImage->color = platform::Color{0.08f, 0.09f, 0.16f, 1};
  backImage->raycastTarget = false;
  // A soft glow behind the title.
  auto* glow = ui_kit::Shape(e, "Glow", root, {0, -60}, {900, 360},
                             platform::Color{0.35f, 0.30f, 0.85f, 0.14f}, 180, {0.5f, 1});
  glow->raycastTarget = false;
  auto* title = ui_kit::Place(e, "Title", root, {0, -150}, {800, 160}, {0.5f, 1});
  ui_kit::Label(e, &title->transform(), "", "Lumivo", 120, colors::Text);
  auto* total = ui_kit::Shape(e, "Total", root, {0, -290}, {300, 80}, colors::Soft, 40, {0.5f, 1});
  total->raycastTarget = false;
  Text* totalText = ui_kit::Label(e, &total->transform(), "", "", 44, colors::Accent);

  // The level list.
  constexpr float kTop = 370, kBottom = 240;
  auto* view = CreateUIObject(e, "Levels", root)->GetComponent<RectTransform>();
  view->Stretch();
  view->SetOffsets({0, kBottom}, {0, -kTop});
  view->gameObject()->AddComponent<Image>()->color = platform::Color{0, 0, 0, 0};
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  auto* content = CreateUIObject(e, "Content", &view->transform())->GetComponent<RectTransform>();
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  scroll->content = content;
  auto* list = view->gameObject()->AddComponent<MenuLevelList>();
  list->content = content;
  list->total = totalText;
  list->viewHeight = 1920.0f - kTop - kBottom;

  // Settings: a button at the bottom, the window over everything.
  Button* settingsButton =
      ui_kit::MakeButton(e, "Settings", root, {0, 120}, {420, 120}, "Window.Settings.Title",
                         "Settings", ui_kit::ButtonStyle::Quiet);
  auto* settingsRt = settingsButton->GetComponent<RectTransform>();
  settingsRt->anchorMin = settingsRt->anchorMax = {0.5f, 0};
  Canvas* windows = ui_kit::MakeCanvas(e, "Windows", 10);
  SettingsWindow* settings = MakeSettingsWindow(e, &windows->transform());
  menu->AllWindows.push_back(settings);
  platform::Ref<SettingsWindow> settingsRef(settings);
  settingsButton->onClick.Add([settingsRef] {
    if (settingsRef && MenuSheduler::ButtonsActive) settingsRef->OpenWindow();
  });
}

void RegisterMenuScene(platform::Engine& engine) { engine.RegisterScene("Menu", BuildMenuScene); }

}  // namespace scenes
