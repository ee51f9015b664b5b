#pragma once
// Right-to-left languages type from the right: both texts align top-right for them.
#include <string>

#include "platform/engine.h"

namespace platform::ui {
class Text;
}

class InputFieldReverse : public platform::Component {
 public:
  platform::Ref<platform::ui::Text> InputField;
  platform::Ref<platform::ui::Text> TextField;

  void OnEnable() override;
  static bool IsReversedLanguage(const std::string& code);
};
