/*
 * Writes coin balances into the panel's texts, either once on waking or through a listener on
 * CurrencyManager's Set list.
 */
#include "economy/coins_panel.h"

#include <string>

#include "economy/currency_manager.h"
#include "platform/ui/text.h"

void CoinsPanel::Awake() {
  if (Custom) {
    SetCurrency(CurrencyType::Base, CurrencyManager::GetCurrency(CurrencyType::Base));
  } else {
    setListener_ = CurrencyManager::Set.Add([this](CurrencyType t, int v) { SetCurrency(t, v); });
  }
  // Comes after the listener is added, so a following panel is filled with the current balances at
  // once.
  CurrencyManager::ReloadAllUI();
}

void CoinsPanel::OnDestroy() {
  if (!Custom) CurrencyManager::Set.Remove(setListener_);
}

void CoinsPanel::SetCurrency(CurrencyType Type, int Value) {
  const int t = static_cast<int>(Type);
  if (t < 0 || t >= static_cast<int>(CurrencyTexts.size())) return;
  if (platform::ui::Text* text = CurrencyTexts[static_cast<std::size_t>(t)])
    text->text = std::to_string(Value);
}
