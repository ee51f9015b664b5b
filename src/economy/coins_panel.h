#pragma once
// A coin counter: one text per currency type it shows. A custom panel shows the base balance
// once and does not follow later changes.
#include <vector>

#include "core/callback_list.h"
#include "economy/currency_type.h"
#include "platform/engine.h"

namespace platform::ui {
class Text;
}

class CoinsPanel : public platform::Component {
 public:
  // Indexed by currency type; an entry may be null for a type this panel does not show.
  std::vector<platform::ui::Text*> CurrencyTexts;
  bool Custom = false;

  void Awake() override;
  void OnDestroy() override;
  void SetCurrency(CurrencyType Type, int Value);

 private:
  core::ListenerId setListener_ = 0;
};
