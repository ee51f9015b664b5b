#pragma once
// Lives on the dropdown's list, so it exists exactly while the list is open.
#include "platform/engine.h"

class DropdownEnbaleState : public platform::Component {
 public:
  void Start() override;
  void OnDestroy() override;
};
