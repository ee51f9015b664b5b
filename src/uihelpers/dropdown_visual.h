#pragma once
// The dropdown's arrow and button picture follow its list: arrow down and picture hidden while
// the list is open.
#include "platform/engine.h"

namespace platform::ui {
class Dropdown;
class Image;
class RectTransform;
}  // namespace platform::ui

class DropdownVisual : public platform::Component {
 public:
  static platform::Ref<DropdownVisual> instance;

  platform::Ref<platform::ui::Dropdown> DropdownComponent;
  platform::Ref<platform::ui::Image> ButtonSprite;
  platform::Ref<platform::ui::RectTransform> Arrow;

  void Awake() override;

  static void ListDown();
  static void ListUp();
};
