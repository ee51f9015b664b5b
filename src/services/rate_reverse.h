#pragma once
// Mirrors the row of rate stars for right-to-left languages. The stars are placed by hand in
// their row, so their recorded places are swapped rather than their order among siblings.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"

class RateWindow;
namespace platform::ui {
class RectTransform;
}

class RateReverse : public platform::Component {
 public:
  ::RateWindow* RateWindow = nullptr;
  std::vector<platform::ui::RectTransform*> Stars;  // in reading order
  std::vector<glm::vec2> Poses;                     // their places as first found
  bool FixedCoords = false;

  void OnEnable() override;
  void Rate(int i);
  static bool IsRightToLeft(const std::string& language);
};
