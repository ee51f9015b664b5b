#pragma once
// One labelled tuning number of the tuning-values connector; saved as "label;value;".
#include <string>

struct EditorValue {
  std::string label;
  std::string field = "0";  // the value as text
  float value = 0;
  float valueCurrent = 0;

  EditorValue() = default;
  explicit EditorValue(std::string label_) : label(std::move(label_)) {}

  std::string GetSaveData() const;
  // A number that does not read becomes 0 (its text "0").
  void LoadSaveData(const std::string& line);
};
