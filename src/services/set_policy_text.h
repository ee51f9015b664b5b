#pragma once
// Fills the consent window with the packaged privacy policy named by the project
// configuration (a per-language file "<path>_<code>.txt" first, then "<path>.txt").
#include "platform/engine.h"

namespace platform::ui {
class Text;
}

class SetPolicyText : public platform::Component {
 public:
  platform::ui::Text* PolicyComponent = nullptr;
  void OnEnable() override;
};
