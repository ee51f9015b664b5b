#pragma once
// The collected and needed stars of a star-locked tile, in the stars-info window.
#include <string>

#include "platform/engine.h"

namespace platform::ui {
class Text;
}

class StarsLeftPanel : public platform::Component {
 public:
  static std::string Text;
  platform::ui::Text* StarsLeft = nullptr;

  void OnEnable() override;
};
