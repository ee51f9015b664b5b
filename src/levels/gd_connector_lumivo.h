#pragma once
// The tuning-values connector: labelled numbers and curves saved to, and loaded from, two text
// files under the application data folder. An authoring aid; no game behaviour reads them.
#include <string>
#include <vector>

#include "core/result.h"
#include "levels/editor_curve.h"
#include "levels/editor_value.h"
#include "platform/engine.h"

class GD_Connector_Lumivo : public platform::Component {
 public:
  static std::string dataPath;  // "/Tools/Configurations"

  std::vector<EditorValue> EditorValues;
  std::vector<EditorCurve> EditorCurves;

  // Writes both files whole; a connector in the scene is replaced by a fresh one.
  static core::Result<void> SetData(const std::vector<EditorValue>& values,
                                    const std::vector<EditorCurve>& curves,
                                    platform::Engine* engine = nullptr);
  // Replaces the lists with the files' contents; fails naming a missing file or a curve
  // number that does not read.
  core::Result<void> LoadPreset();
  void DestroyThis();

  // The application data folder (the user's data folder for the game, no trailing slash).
  static std::string ApplicationDataFolder();
  static std::string ValuesFile() { return ApplicationDataFolder() + dataPath + "/GD_Values.txt"; }
  static std::string CurvesFile() { return ApplicationDataFolder() + dataPath + "/GD_Curves.txt"; }
};
