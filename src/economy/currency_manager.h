#pragma once
// The coin balances of every currency type and their persistence. Persistent: a later copy
// removes itself. The balances are static so every scene reads the same values.
#include <array>

#include "core/callback_list.h"
#include "economy/currency_type.h"
#include "platform/engine.h"
#include "platform/ref.h"

class CurrencyManager : public platform::Component {
 public:
  static platform::Ref<CurrencyManager> instance;
  static std::array<int, kCurrencyTypeCount> CurrencyValues;
  // (type, balance): a balance now has this value.
  static core::CallbackList<CurrencyType, int> Set;
  // (type, amount) added or taken.
  static core::CallbackList<CurrencyType, int> Add;
  static core::CallbackList<CurrencyType, int> Dec;
  // A stored balance above this is taken for damage, not earnings.
  static constexpr int kMaxStoredBalance = 1'000'000'000;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // -1 for a type outside the list.
  static int GetCurrency(CurrencyType type);
  static void AddCurrency(CurrencyType type, int Value);
  // Takes only when the balance holds `Value`.
  static void DecCurrency(CurrencyType type, int Value);
  static void ClearCurrency(CurrencyType type);
  static void ReloadUI(int type);
  static void ReloadAllUI();

  // Reads every balance from the store (a negative or absurd one is reset, logged).
  static void LoadData();
  static void SaveData();

 private:
  static bool Valid(CurrencyType type);
};
