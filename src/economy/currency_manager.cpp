/*
 * Keeps the balances in one static array and mirrors them to the preference store. Adding,
 * spending and clearing change the array, tell the listeners of Set and save; Awake loads what was
 * stored. Loading and saving reach the store through instance, so without a manager balances
 * change in memory only.
 */
#include "economy/currency_manager.h"

#include <string>

#include "core/log.h"
#include "core/trace.h"
#include "platform/prefs.h"
#include "platform/services.h"

platform::Ref<CurrencyManager> CurrencyManager::instance;
std::array<int, kCurrencyTypeCount> CurrencyManager::CurrencyValues{};
core::CallbackList<CurrencyType, int> CurrencyManager::Set;
core::CallbackList<CurrencyType, int> CurrencyManager::Add;
core::CallbackList<CurrencyType, int> CurrencyManager::Dec;

namespace {

// The key is built from the type's name, so renaming a type would leave its saved balance behind
// under the old key.
std::string Key(int type) {
  return std::string("CurrencyValues.") + kCurrencyTypeNames[static_cast<std::size_t>(type)];
}

// Reads the balance itself, so it must be called after the change: 10 plus 5 is traced as amount
// 5, balance 15.
void TraceCoins(const char* action, CurrencyType type, int amount) {
  if (!core::Trace::Enabled()) return;
  const int t = static_cast<int>(type);
  core::Trace::Emit("coins",
                    {{"action", action},
                     {"currency", kCurrencyTypeNames[static_cast<std::size_t>(t)]},
                     {"amount", amount},
                     {"balance", CurrencyManager::CurrencyValues[static_cast<std::size_t>(t)]}});
}

}  // namespace

bool CurrencyManager::Valid(CurrencyType type) {
  const int t = static_cast<int>(type);
  return t >= 0 && t < kCurrencyTypeCount;
}

void CurrencyManager::Awake() {
  // A second manager removes itself before loading, so stored values do not replace the live
  // balances.
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  // Must come before LoadData, which finds the store through instance and would otherwise set
  // every balance to 0.
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
  LoadData();
}

void CurrencyManager::OnDestroy() {
  if (instance.get() != this) return;
  SaveData();
  // Clearing saves once more if the temporary balance was not zero, so it does not carry over to
  // the next load.
  ClearCurrency(CurrencyType::Temporary);
}

void CurrencyManager::OnApplicationPause(bool paused) {
  if (paused && instance.get() == this) SaveData();
}

int CurrencyManager::GetCurrency(CurrencyType type) {
  return Valid(type) ? CurrencyValues[static_cast<std::size_t>(type)] : -1;
}

void CurrencyManager::AddCurrency(CurrencyType type, int Value) {
  if (!Valid(type)) return;
  int& v = CurrencyValues[static_cast<std::size_t>(type)];
  // No bound is applied to earnings, but an int must not wrap into a negative balance.
  const long long sum = static_cast<long long>(v) + Value;
  v = sum > kMaxStoredBalance ? kMaxStoredBalance : static_cast<int>(sum);
  // Listeners of Set get the new balance, those of Add the amount: 10 plus 5 sends 15 and 5. Add
  // gets the full amount even when the balance was capped.
  ReloadUI(static_cast<int>(type));
  TraceCoins("add", type, Value);
  Add.Raise(type, Value);
  // Every change is written at once, so a killed game keeps its coins.
  SaveData();
}

void CurrencyManager::DecCurrency(CurrencyType type, int Value) {
  if (!Valid(type)) return;
  int& v = CurrencyValues[static_cast<std::size_t>(type)];
  // Spending is all or nothing: 12 from a balance of 10 changes nothing and raises no Dec, though
  // Set is still raised. The caller gets no result and has to compare the balance itself.
  if (v >= Value) {
    v -= Value;
    TraceCoins("spend", type, Value);
    Dec.Raise(type, Value);
    SaveData();
  }
  ReloadUI(static_cast<int>(type));
}

void CurrencyManager::ClearCurrency(CurrencyType type) {
  if (!Valid(type)) return;
  int& v = CurrencyValues[static_cast<std::size_t>(type)];
  // Taken before the reset, so clearing an empty balance is neither traced nor saved.
  const bool changed = v != 0;
  v = 0;
  ReloadUI(static_cast<int>(type));
  if (changed) {
    TraceCoins("clear", type, 0);
    SaveData();
  }
}

void CurrencyManager::ReloadUI(int type) {
  if (type < 0 || type >= kCurrencyTypeCount || Set.Empty()) return;
  Set.Raise(static_cast<CurrencyType>(type), CurrencyValues[static_cast<std::size_t>(type)]);
}

void CurrencyManager::ReloadAllUI() {
  for (int t = 0; t < kCurrencyTypeCount; ++t) ReloadUI(t);
}

void CurrencyManager::LoadData() {
  CurrencyManager* m = instance.get();
  platform::PreferenceStore* prefs = m ? m->services().Get<platform::PreferenceStore>() : nullptr;
  for (int t = 0; t < kCurrencyTypeCount; ++t) {
    int v = prefs ? prefs->GetInt(Key(t), 0) : 0;
    // A stored -3 loads as 0, and a value over the limit as the limit. The store keeps the old
    // number until the next save.
    if (v < 0 || v > kMaxStoredBalance) {
      core::Log::Warning("CurrencyManager: stored " + Key(t) + " = " + std::to_string(v) +
                         " is not a balance; it starts again from " +
                         (v < 0 ? "0" : std::to_string(kMaxStoredBalance)));
      v = v < 0 ? 0 : kMaxStoredBalance;
    }
    CurrencyValues[static_cast<std::size_t>(t)] = v;
    ReloadUI(t);
  }
}

void CurrencyManager::SaveData() {
  CurrencyManager* m = instance.get();
  platform::PreferenceStore* prefs = m ? m->services().Get<platform::PreferenceStore>() : nullptr;
  if (!prefs) return;
  // A missing key is written even for a balance of 0.
  for (int t = 0; t < kCurrencyTypeCount; ++t) {
    const std::string key = Key(t);
    const int v = CurrencyValues[static_cast<std::size_t>(t)];
    // Unchanged keys are not written again: each write is a committed transaction.
    if (!prefs->HasKey(key) || prefs->GetInt(key, v + 1) != v) prefs->SetInt(key, v);
  }
}
