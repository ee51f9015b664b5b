#include "app/game_boot.h"
#include "app/level_file_options.h"

#include "app/services_boot.h"

#include <filesystem>

#include "audio/audio_setup.h"
#include "core/log.h"
#include "levelplay/game_sheduler.h"
#include "levels/game_services.h"
#include "levels/level_catalog_loader.h"
#include "levels/level_file.h"
#include "levels/pellmar_level.h"
#include "locale/game_locale.h"
#include "locale/localizator.h"
#include "menu/load_scene_override.h"
#include "menu/main_chapters_control.h"
#include "platform/ui/scroll_rect.h"
#include "platform/backend.h"
#include "scenes/economy_setup.h"
#include "scenes/game_scene.h"
#include "levels/purchase_level_keeper.h"
#include "scenes/menu_scene.h"
#include "scenes/splash_scene.h"

namespace lumivo {

void BootGame(App& app) {
  GameServices::Get().prefs = &app.prefs();
  GameServices::Get().device = &app.device();
  if (Localizator::LanguageCount() == 0) Localizator::Load(platform::AssetsPath() + "/locales.json");
  GameLocale::ChooseStartLanguage();
  if (!PellmarLevel::instance)
    LevelCatalogLoader::CreateCatalog(app.engine(), LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder(), GameLevelFileOptions()));
  if (!PurchaseLevelKeeper::instance)
    LevelCatalogLoader::CreateKeeper(app.engine(), LevelCatalogLoader::LoadPacks(LevelCatalogLoader::DefaultPacksFolder(), GameLevelFileOptions()));
  // The one scene loader, persistent from the start: every scene change goes through it.
  LoadSceneOverride::Ensure(app.engine());
  audio::CreateAudioObjects(app.engine());
  BootServices(app);
  scenes::ConfigureVideoAds();
  scenes::RegisterGameScene(app.engine());
  scenes::RegisterMenuScene(app.engine());
  scenes::RegisterSplashScene(app.engine());
}

core::Result<void> StartMainLevel(App&, int number) {
  PellmarLevel* catalog = PellmarLevel::instance.get();
  const int count = catalog ? catalog->GetLevelCount() : 0;
  if (number < 1 || number > count)
    return core::Fail("--level " + std::to_string(number) + ": there are " + std::to_string(count) + " main levels");
  scenes::StartMainLevel(number - 1);  // as a tap on the menu's level does
  return {};
}

core::Result<void> StartExtraLevel(App& app, const std::string& pack, const std::string& levelName) {
  const std::string folder = platform::AssetsPath() + "/levels/packs";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    auto data = LevelFile::LoadPack(entry.path().string(), GameLevelFileOptions());
    if (!data || data->blockName != pack) continue;
    for (const auto& level : data->levels) {
      if (level.name != levelName) continue;
      GameSheduler::CurrentGameMode = GameSheduler::GameMode::Extra;
      GameSheduler::CurrentLevel = 0;
      GameSheduler::CurrentLevelParams = LevelFile::ToParams(level);
      GameSheduler::CurrentLevelParams.Stars =
          app.prefs().GetInt("PurchaseLevelKeeper.Progress." + level.name, 0);
      LoadSceneOverride::LoadScene("Game", false);
      return {};
    }
    return core::Fail("--level-name \"" + levelName + "\": pack \"" + pack + "\" has no such level");
  }
  return core::Fail("--pack \"" + pack + "\": no pack with that name in " + folder);
}

core::Result<void> StartScene(App& app, const std::string& name) {
  if (!app.engine().HasScene(name)) return core::Fail("--scene " + name + ": no such scene");
  if (LoadSceneOverride::instance)
    LoadSceneOverride::LoadScene(name, false);
  else
    app.engine().LoadScene(name);
  return {};
}

void ShutdownGame() { GameServices::Get() = {}; }

}  // namespace lumivo

namespace lumivo {
bool StartMenu(App& app) {
  if (!app.engine().HasScene("Menu") || !LoadSceneOverride::instance) return false;
  // The game opens on the splash, which loads the menu; a configured content bundle is fetched
  // first, in the loading scene.
  LoadSceneOverride::LoadScene(FirstSceneAfterStart(app.engine()), false);
  return true;
}
}  // namespace lumivo

namespace lumivo {
bool SetMenuScroll(float position) {
  MainChaptersControl* list = MainChaptersControl::instance.get();
  platform::ui::ScrollRect* view = list ? list->GetCurrentScrollGroup() : nullptr;
  if (!view) return false;
  list->SkipMovement();
  view->StopMovement();
  view->SetVerticalNormalizedPosition(position);
  return true;
}
}  // namespace lumivo
