/*
 * Stores tuning numbers and curves in two text files, one entry per line, and loads them back.
 * SetData writes the text the entries give for themselves, and LoadPreset splits the files into
 * lines and lets the entries parse them. Both find the files through ApplicationDataFolder and the
 * shared dataPath, so they agree on the place as long as dataPath is not changed in between.
 */
#include "levels/gd_connector_lumivo.h"

#include <filesystem>
#include <fstream>

#include "core/log.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/user_folders.h"
#include "uihelpers/parse_helper.h"

// Needs its leading slash, because it is appended directly to a folder whose trailing slashes were
// removed.
std::string GD_Connector_Lumivo::dataPath = "/Tools/Configurations";

namespace {

// The folder error is not checked here: if the folder could not be made, opening the file fails
// and the stream reports it. Closing before the test matters, since buffered text may reach the
// disk only then and a late write error would otherwise be missed.
core::Result<void> WriteWhole(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) return core::Fail("cannot write " + path);
  return {};
}

core::Result<std::string> ReadWhole(const std::string& path) {
  return platform::ReadTextFile(path, platform::kConfigFileCap);
}

// The pieces between line feeds; the piece after the last line feed is not an entry.
std::vector<std::string> Entries(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(ParseHelper::separateNewLine, start)) != std::string::npos;
       start = at + 1)
    out.push_back(text.substr(start, at - start));
  return out;
}

}  // namespace

// Falls back to the working directory when there is no user data folder.
std::string GD_Connector_Lumivo::ApplicationDataFolder() {
  auto folder = platform::UserDataFolder();
  std::string out = folder ? folder.value() : std::string(".");
  while (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

// The values file is written first, so a failure on the curves file leaves new values beside old
// curves. The scene's connector is replaced only after both writes succeed, and without an engine
// only the files change.
core::Result<void> GD_Connector_Lumivo::SetData(const std::vector<EditorValue>& values,
                                                const std::vector<EditorCurve>& curves,
                                                platform::Engine* engine) {
  std::string valuesText, curvesText;
  for (const auto& v : values) valuesText += v.GetSaveData() + ParseHelper::separateNewLine;
  core::Log::Info("Applied:\n" + valuesText);
  for (const auto& c : curves) curvesText += c.GetSaveData() + ParseHelper::separateNewLine;
  core::Log::Info("Applied:\n" + curvesText);
  core::Log::Info("Applied Config path: " + ApplicationDataFolder() + dataPath + "/GD_...");
  if (auto w = WriteWhole(ValuesFile(), valuesText); !w) return w;
  if (auto w = WriteWhole(CurvesFile(), curvesText); !w) return w;
  if (engine)
    if (auto* old = engine->FindObjectOfType<GD_Connector_Lumivo>()) {
      // The owner is fetched before the old component is destroyed, because the new one must go on
      // the same object.
      platform::GameObject* go = old->gameObject();
      engine->Destroy(old);
      go->AddComponent<GD_Connector_Lumivo>();
    }
  return {};
}

// The lists are emptied before reading, so a missing file leaves both empty. A bad curve line
// leaves the values and the curves before it loaded.
core::Result<void> GD_Connector_Lumivo::LoadPreset() {
  EditorValues.clear();
  EditorCurves.clear();
  auto values = ReadWhole(ValuesFile());
  if (!values) return core::Fail(values.error());
  auto curves = ReadWhole(CurvesFile());
  if (!curves) return core::Fail(curves.error());
  for (const std::string& line : Entries(values.value())) {
    EditorValue v;
    v.LoadSaveData(line);
    EditorValues.push_back(std::move(v));
  }
  const std::vector<std::string> lines = Entries(curves.value());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EditorCurve c;
    if (auto loaded = c.LoadSaveData(lines[i]); !loaded)
      return core::Fail(CurvesFile() + ", line " + std::to_string(i + 1) + ": " + loaded.error());
    EditorCurves.push_back(std::move(c));
  }
  return {};
}

void GD_Connector_Lumivo::DestroyThis() { engine().Destroy(this); }
