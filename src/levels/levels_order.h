#pragma once
// An authored order of main level names; applied by the catalog at creation when enabled.
#include <string>
#include <vector>

#include "platform/engine.h"

class LevelsOrder : public platform::Component {
 public:
  std::vector<std::string> LevelsOrderList;
  bool isEnabled = false;

  void SetOrder(std::vector<std::string> list) { LevelsOrderList = std::move(list); }
  const std::vector<std::string>& GetOrder() const { return LevelsOrderList; }
  bool isOrderEnabled() const { return isEnabled; }
};
