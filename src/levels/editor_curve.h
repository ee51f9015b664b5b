#pragma once
// One labelled tuning curve of the tuning-values connector; saved as the label, then each
// keyframe's time;value;in;out; between "@" separators.
#include <string>

#include "core/result.h"
#include "platform/animation_curve.h"

struct EditorCurve {
  static constexpr char kKeySeparator = '@';
  std::string label;
  platform::AnimationCurve curve = platform::AnimationCurve::Linear(0, 1, 1, 1);

  EditorCurve() = default;
  explicit EditorCurve(std::string label_) : label(std::move(label_)) {}

  std::string GetSaveData() const;
  // Fails on a number that does not read (naming the keyframe and the text).
  core::Result<void> LoadSaveData(const std::string& line);
};
