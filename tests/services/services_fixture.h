#pragma once
// An engine with the game's services pointed at an in-memory store, a device on a fixed clock
// that records the addresses it would open, a small text table and a captured log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "locale/localizator.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/prefs.h"

struct ServicesFixture : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  platform::Device device;
  std::vector<std::string> opened;  // addresses handed to the browser
  std::vector<std::string> log;
  platform::UtcTime now = platform::Device::ParseUtc("2026-06-01T09:00:00Z").value();
  core::Log::Sink savedSink;
  bool savedLogOn = core::Log::Enabled();

  ServicesFixture() {
    Localizator::Clear();
    Localizator::LoadFromText(
        R"({"en": {"AppName": "Lumivo", "UserBackPush": "Come back!", "ShareText": "Look! ",
                    "SaveToast": "Picture saved"},
            "ru": {"AppName": "Лумиво", "UserBackPush": "Возвращайся!", "ShareText": "Смотри! ",
                    "SaveToast": "Сохранено"},
            "ar": {"AppName": "Lumivo"}})",
        "test texts");
    Localizator::SetActiveLanguage("en");
    device.SetClock([this] { return now; });
    device.SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    engine.services().Set<platform::PreferenceStore>(&prefs);
    engine.services().Set<platform::Device>(&device);
    savedSink =
        core::Log::SetSink([this](core::LogLevel, std::string_view l) { log.emplace_back(l); });
    core::Log::SetEnabled(true);  // a menu built by an earlier test switches the log off
  }
  ~ServicesFixture() override {
    engine.UnloadAll();
    core::Log::SetSink(savedSink);
    core::Log::SetEnabled(savedLogOn);
    engine.services().Clear();
    Localizator::Clear();
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};
