#pragma once
// The real "Menu" scene on the headless UI (layout and hit tests, nothing drawn), built from
// the fixture levels (5 main levels, the third one's file broken) and the fixture pack, with
// presses, drags and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "core/trace.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "levels/purchase_level_keeper.h"
#include "menu/extra_level.h"
#include "menu/level_object.h"
#include "menu/menu_sheduler.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "scenes/menu_config.h"
#include "scenes/menu_scene.h"
#include "services/send_with_firebase.h"

struct MenuFixture : UiFixture {
  platform::PreferenceStore prefs;
  platform::Device device;
  int games = 0;
  scenes::MenuConfig config;
  std::vector<std::string> trace;  // the event stream, one JSON object per line

  MenuFixture() {
    engine.services().Set<platform::PreferenceStore>(&prefs);
    engine.services().Set<platform::Device>(&device);
    // A player who accepted the privacy policy: on a first start its window covers the menu.
    prefs.SetInt("PrivacyAgree_SaveKey", 1);
    // A returning player: the tutorial's start window and menu hints are behind them.
    prefs.SetInt("Tutorial", 1);
    prefs.SetInt("MenuTutorial.Shown", 1);
    MenuSheduler::FirstEnter = false;
    MenuSheduler::ButtonsActive = true;
    config.splashSeconds = 5;
    scenes::MenuConfig::Set(config);
    core::Trace::SetSink([this](std::string_view l) { trace.emplace_back(l); });
  }
  ~MenuFixture() override {
    core::Trace::SetSink(nullptr);
    core::Log::SetEnabled(true);
    engine.services().Clear();
    scenes::MenuConfig::Set(scenes::MenuConfig{});
  }

  // Catalog, packs and the menu, with the stars already stored.
  void Open(const scenes::MenuConfig& c) {
    scenes::MenuConfig::Set(c);
    LevelFileOptions files;
    files.pictureExists = [](const std::string&) { return true; };
    LevelCatalogLoader::CreateCatalog(
        engine,
        LevelCatalogLoader::LoadMainLevels(LUMIVO_SOURCE_DIR "/tests/fixtures/levels/main", files));
    LevelCatalogLoader::CreateKeeper(
        engine,
        LevelCatalogLoader::LoadPacks(LUMIVO_SOURCE_DIR "/tests/fixtures/levels/packs", files));
    scenes::RegisterMenuScene(engine);
    engine.RegisterScene("Game", [this](platform::Scene&) { ++games; });
    engine.LoadScene("Menu");
    Frames(2);
  }
  void Open() { Open(config); }

  LevelObject* Tile(int level) {
    for (LevelObject* t : engine.FindObjectsOfType<LevelObject>(true))
      if (t->GetLevel() == level) return t;
    return nullptr;
  }
  ExtraLevel* Extra(const std::string& name) {
    for (ExtraLevel* t : engine.FindObjectsOfType<ExtraLevel>(true))
      if (t->GetParams().Name == name) return t;
    return nullptr;
  }
  // Scrolls until the tile is on screen, then taps its centre.
  void TapTile(platform::Component* tile) {
    Frames(200);  // the automatic scroll to the current level settles
    Tap(Centre(tile->gameObject()));
    Frame();
  }
  // Analytics names sent so far (from the event stream: the senders go with their scene).
  std::vector<std::string> Analytics() const {
    std::vector<std::string> out;
    const std::string tag = "\"name\":\"";
    for (const std::string& l : trace) {
      if (l.find("\"analytics\"") == std::string::npos) continue;
      const std::size_t at = l.find(tag);
      if (at == std::string::npos) continue;
      const std::size_t from = at + tag.size();
      out.push_back(l.substr(from, l.find('"', from) - from));
    }
    return out;
  }
  bool IsOpen(const char* window) {
    platform::GameObject* go = engine.Find(window);
    return go && go->activeInHierarchy();
  }
};
