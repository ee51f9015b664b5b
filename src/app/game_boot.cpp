/*
 * Prepares an engine for the game and opens its starting scenes. BootCore registers the services
 * and loads texts, levels and the scene loader; BootGame and BootEngine then configure the video
 * ads and register the scenes. Only after that can the Start functions work, since they look up
 * the catalog, the loader and the scene names. The two menu helpers at the end place a live menu
 * at a given spot.
 */
#include "app/game_boot.h"
#include "app/level_file_options.h"

#include "app/progress_notice.h"
#include "app/services_boot.h"

#include <filesystem>

#include "audio/audio_setup.h"
#include "core/log.h"
#include "levelplay/game_sheduler.h"
#include "levels/level_catalog_loader.h"
#include "levels/level_file.h"
#include "levels/pellmar_level.h"
#include "levels/purchase_level_keeper.h"
#include "locale/game_locale.h"
#include "locale/localizator.h"
#include "menu/level_object.h"
#include "menu/load_scene_override.h"
#include "menu/main_chapters_control.h"
#include "platform/backend.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"
#include "scenes/economy_setup.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/splash_scene.h"

namespace lumivo {

namespace {

// Services, texts, the catalog and packs, the loader, the audio objects.
void BootCore(platform::Engine& engine, platform::PreferenceStore& prefs,
              platform::Device& device) {
  // Registered first, because choosing the language below already receives these services.
  engine.services().Set<platform::PreferenceStore>(&prefs);
  engine.services().Set<platform::Device>(&device);
  // The texts are static, so a second engine started in the same process reuses the loaded ones.
  if (Localizator::LanguageCount() == 0)
    Localizator::Load(platform::AssetsPath() + "/locales.json");
  GameLocale::ChooseStartLanguage(engine.services());
  ProgressNotice::Tell(prefs, device);  // in the language just chosen
  // A catalog that is still alive is kept, as is the pack keeper below; neither is loaded twice.
  if (!PellmarLevel::instance)
    LevelCatalogLoader::CreateCatalog(
        engine, LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder(),
                                                   GameLevelFileOptions()));
  if (!PurchaseLevelKeeper::instance)
    LevelCatalogLoader::CreateKeeper(
        engine, LevelCatalogLoader::LoadPacks(LevelCatalogLoader::DefaultPacksFolder(),
                                              GameLevelFileOptions()));
  // The one scene loader, persistent from the start: every scene change goes through it.
  LoadSceneOverride::Ensure(engine);
  audio::CreateAudioObjects(engine);
}

void RegisterScenes(platform::Engine& engine) {
  scenes::RegisterGameScene(engine);
  scenes::RegisterMenuScene(engine);
  scenes::RegisterSplashScene(engine);
}

}  // namespace

void BootGame(App& app) {
  BootCore(app.engine(), app.prefs(), app.device());
  BootServices(app);
  scenes::ConfigureVideoAds();
  RegisterScenes(app.engine());
}

// The same start for a caller that has an engine but no App; it leaves out BootServices.
void BootEngine(platform::Engine& engine, platform::PreferenceStore& prefs,
                platform::Device& device) {
  BootCore(engine, prefs, device);
  scenes::ConfigureVideoAds();
  RegisterScenes(engine);
}

core::Result<void> StartMainLevel(App&, int number) {
  PellmarLevel* catalog = PellmarLevel::instance.get();
  const int count = catalog ? catalog->GetLevelCount() : 0;
  // Without a catalog the count is 0, so any number is refused. Numbers start at 1 and the game's
  // index at 0: --level 1 starts index 0.
  if (number < 1 || number > count)
    return core::Fail("--level " + std::to_string(number) + ": there are " + std::to_string(count) +
                      " main levels");
  scenes::StartMainLevel(number - 1);  // as a tap on the menu's level does
  return {};
}

core::Result<void> StartExtraLevel(App& app, const std::string& pack,
                                   const std::string& levelName) {
  const std::string folder = platform::AssetsPath() + "/levels/packs";
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and the call ends in the "no pack" failure.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    auto data = LevelFile::LoadPack(entry.path().string(), GameLevelFileOptions());
    // A pack that fails to load is passed over like one with another name.
    if (!data || data->blockName != pack) continue;
    for (const auto& level : data->levels) {
      if (level.name != levelName) continue;
      // The game scene takes its level from these static fields, so they are filled before the
      // load is asked for.
      GameSheduler::CurrentGameMode = GameSheduler::GameMode::Extra;
      GameSheduler::CurrentLevel = 0;
      GameSheduler::CurrentLevelParams = LevelFile::ToParams(level);
      // Set after ToParams, which replaces the whole parameter set. The stars come from the saved
      // progress under the level's name, or 0 when none is stored.
      GameSheduler::CurrentLevelParams.Stars =
          app.prefs().GetInt("PurchaseLevelKeeper.Progress." + level.name, 0);
      LoadSceneOverride::LoadScene("Game", false);
      return {};
    }
    // The first pack with the right name decides; a second file with the same pack name is not
    // searched.
    return core::Fail("--level-name \"" + levelName + "\": pack \"" + pack +
                      "\" has no such level");
  }
  return core::Fail("--pack \"" + pack + "\": no pack with that name in " + folder);
}

core::Result<void> StartScene(App& app, const std::string& name) {
  // The name is checked up front, so a wrong one comes back as an error and not as a failed load.
  if (!app.engine().HasScene(name)) return core::Fail("--scene " + name + ": no such scene");
  if (LoadSceneOverride::instance)
    LoadSceneOverride::LoadScene(name, false);
  else
    app.engine().LoadScene(name);
  return {};
}

// The registry was given the addresses of objects the App owns, so it is emptied while those still
// exist.
void ShutdownGame(App& app) { app.engine().services().Clear(); }

}  // namespace lumivo

namespace lumivo {
bool StartMenu(App& app) {
  // Needs a finished boot: without the Menu scene or the loader nothing is started.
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
  // The list's own movement and the view's scrolling are both stopped, or either could carry the
  // view away from the position set next.
  list->SkipMovement();
  view->StopMovement();
  view->SetVerticalNormalizedPosition(position);
  return true;
}
}  // namespace lumivo

namespace lumivo {
bool CentreMenuTile(platform::Engine& engine, int number, glm::vec2& centre) {
  MainChaptersControl* list = MainChaptersControl::instance.get();
  if (!list) return false;
  for (LevelObject* t : engine.FindObjectsOfType<LevelObject>(true)) {
    // Tiles count levels from 0, so number 5 looks for level 4. Tiles of other modes can share
    // that index and are skipped.
    if (t->Mode != GameSheduler::GameMode::Arcade || t->GetLevel() != number - 1) continue;
    list->SkipMovement();
    list->ChooseLevelImmediately(number - 1);
    // The list has just jumped, so the layout is run now; otherwise the rectangle read below could
    // still be the one from before the jump.
    if (auto* ui = engine.GetSystem<platform::ui::UISystem>()) ui->Layout(engine);
    auto* rt = t->GetComponent<platform::ui::RectTransform>();
    if (!rt) return false;
    const platform::ui::Rect r = rt->ScreenRect();
    // The middle of the tile: x 100 with width 80 gives 140. On the paths that return false,
    // centre keeps the caller's value.
    centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
  }
  return false;
}
}  // namespace lumivo
