/*
 * Runs the skins shop: which skin is worn, which is previewed and what the next one costs. Static
 * callback lists connect it with the rest of the game; Awake loads the saved states before binding
 * its handlers, and OnDestroy unbinds them and saves. Buying and the video reward both first turn
 * the skin into an owned one and then go through Apply, which moves the worn mark, tells the
 * listeners and saves. A purchase also moves the price a step along PriceData and writes it to the
 * whole catalog.
 */
#include "skins/skins_logic.h"

#include <algorithm>

#include "ads/reward_ads.h"
#include "core/log.h"
#include "core/trace.h"
#include "economy/currency_manager.h"
#include "platform/prefs.h"
#include "platform/services.h"

platform::Ref<SkinsLogic> SkinsLogic::instance;
core::CallbackList<SkinState> SkinsLogic::OnClick;
std::function<bool()> SkinsLogic::OnCheckBuyAbilityEvent;
core::CallbackList<const SkinData&> SkinsLogic::OnChooseSkin;
core::CallbackList<const SkinData&> SkinsLogic::OnSetSkinToPreview;
core::CallbackList<const SkinData&> SkinsLogic::OnUpdateSkin;
core::CallbackList<const SkinData&> SkinsLogic::OnUpdateApplyedSkin;
core::CallbackList<const SkinData&> SkinsLogic::OnApplyedSkinGot;
core::CallbackList<const SkinData&> SkinsLogic::OnAdsWatched;
core::CallbackList<const SkinData&> SkinsLogic::OnBuySkin;
core::CallbackList<const SkinData&> SkinsLogic::OnNotEnough;
core::CallbackList<const SaveStruct&> SkinsLogic::OnChangeSkinStateEvent;

namespace {
constexpr const char* kSave = "SkinsLogic.Save";
constexpr const char* kPrice = "SkinsLogic.Price";
}  // namespace

std::vector<SkinConfig>* SkinsLogic::Catalog() const {
  return Config ? &Config->skinsParameters.skinConfigDataPack : nullptr;
}

void SkinsLogic::TraceSkin(const char* action, const std::string& name) const {
  if (!core::Trace::Enabled()) return;
  core::Trace::Emit("skin", {{"action", action},
                             {"name", name},
                             {"price", currentSkin.price},
                             {"coins", CurrencyManager::GetCurrency(CurrencyType::Base)}});
}

// Needs currentPriceIndex to be inside PriceData. It writes into the shared Config, so other
// readers of the catalog see the new price.
void SkinsLogic::SetLadderPrice() {
  if (auto* cat = Catalog())
    for (SkinConfig& c : *cat)
      c.Skin.price = PriceData[static_cast<std::size_t>(currentPriceIndex)];
}

void SkinsLogic::Awake() {
  instance = this;
  if (PriceData.empty()) PriceData.push_back(0);  // the ladder must hold a price
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  const int stored = prefs ? prefs->GetInt(kPrice, 0) : 0;
  // One past the last step is allowed here; the catalog then keeps the prices it already has. With
  // three prices a stored 5 becomes 3 and SetLadderPrice is not called.
  currentPriceIndex = std::clamp(stored, 0, static_cast<int>(PriceData.size()));
  if (currentPriceIndex < static_cast<int>(PriceData.size())) SetLadderPrice();
  Load();
  AfterLoad();
  choose_ = OnChooseSkin.Add([this](const SkinData& d) { SetCurrent(d); });
  click_ = OnClick.Add([this](SkinState s) { OnClick_Btn(s); });
  update_ = OnUpdateSkin.Add([this](const SkinData& d) { UpdateSkin(d); });
  got_ = OnApplyedSkinGot.Add([this](const SkinData& d) { OnApplyed(d); });
  updateApplyed_ = OnUpdateApplyedSkin.Add([this](const SkinData& d) { UpdateApplyed(d); });
  OnCheckBuyAbilityEvent = [this] { return CheckBuyAbility(); };
  if (RewardAds* ads = RewardAds::instance.get())
    reward_ = ads->openSkin.Add([this] { CallBack(); });
}

// The callback lists are static and outlive this object, while the handlers capture this, so they
// have to be removed here.
void SkinsLogic::OnDestroy() {
  OnChooseSkin.Remove(choose_);
  OnClick.Remove(click_);
  OnUpdateSkin.Remove(update_);
  OnApplyedSkinGot.Remove(got_);
  OnUpdateApplyedSkin.Remove(updateApplyed_);
  OnCheckBuyAbilityEvent = nullptr;
  if (RewardAds* ads = RewardAds::instance.get()) ads->openSkin.Remove(reward_);
  Save();
}

void SkinsLogic::OnApplicationPause(bool paused) {
  // A paused mobile app can be ended without OnDestroy running, so the states are saved now.
  if (paused) Save();
}

void SkinsLogic::OnEnable() { InitPreview(); }

void SkinsLogic::Load() {
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  // SkinsData is both input and result: the authored states go in and are replaced by the mended
  // list.
  SkinsData = SkinsFromJson(prefs ? prefs->GetString(kSave, "") : "", SkinsData);
}

void SkinsLogic::AfterLoad() {
  const std::vector<SaveStruct> list = SkinsData;  // a listener may change the list
  for (const SaveStruct& s : list) CallChange(s);
}

void SkinsLogic::Save() const {
  if (platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>())
    prefs->SetString(kSave, SkinsToJson(SkinsData));
}

void SkinsLogic::InitPreview() {
  auto* cat = Catalog();
  if (!cat) return;
  for (const SaveStruct& s : SkinsData) {
    if (s.State != SkinState::Current) continue;
    auto it = std::find_if(cat->begin(), cat->end(),
                           [&](const SkinConfig& c) { return c.Skin.Name == s.Name; });
    if (it == cat->end()) continue;
    core::Log::Info("applyedSkin " + applyedSkin.Name);
    applyedSkin = it->Skin;
    // Just one of these two calls raises the preview: UpdateCurrent when the skin is already
    // current, SetCurrent when it is not.
    UpdateCurrent(applyedSkin);
    SetCurrent(applyedSkin);
    return;
  }
}

void SkinsLogic::CallChange(const SaveStruct& s) { OnChangeSkinStateEvent.Raise(s); }

void SkinsLogic::SetCurrent(const SkinData& d) {
  if (SameSkin(d, currentSkin)) return;
  currentSkin = d;
  OnSetSkinToPreview.Raise(d);
}

void SkinsLogic::UpdateCurrent(const SkinData& d) {
  if (SameSkin(d, currentSkin)) OnSetSkinToPreview.Raise(d);
}

void SkinsLogic::UpdateApplyed(const SkinData&) { OnSetSkinToPreview.Raise(applyedSkin); }

void SkinsLogic::UpdateSkin(const SkinData& d) {
  const std::vector<SaveStruct> list = SkinsData;
  for (const SaveStruct& s : list)
    if (s.Name == d.Name) CallChange(s);
}

void SkinsLogic::OnClick_Btn(SkinState state) {
  switch (state) {
    case SkinState::NotActive:
      Apply(currentSkin);
      break;
    case SkinState::Buy:
      BuySkin(currentSkin);
      break;
    case SkinState::Ads:
      AdsSkin();
      break;
    case SkinState::Current:
      break;
  }
}

// Only asks for the video; the unlocking happens in CallBack, when the ads object raises openSkin.
void SkinsLogic::AdsSkin() { RewardAds::ShowReward(RewardKind::Skin); }

// Moves the worn mark to d. With A Current, B NotActive and C Buy, applying B gives A NotActive, B
// Current and C still Buy, since only owned skins change. Every entry is announced, changed or
// not.
void SkinsLogic::Apply(const SkinData& d) {
  auto* cat = Catalog();
  for (SaveStruct& s : SkinsData) {
    // A stored skin the catalog lacks is left as it was saved.
    const bool known = !cat || std::any_of(cat->begin(), cat->end(), [&](const SkinConfig& c) {
      return c.Skin.Name == s.Name;
    });
    if (known && Owned(s.State))
      s.State = s.Name == d.Name ? SkinState::Current : SkinState::NotActive;
    CallChange(s);
  }
  UpdateCurrent(d);
  TraceSkin("apply", d.Name);
  Save();
}

// Charges the current price, advances the ladder and puts the skin on. With prices 100, 200, 300
// at index 0, the player pays 100, index 1 is stored and every catalog skin then costs 200. Too
// few coins ends it before any state changes.
void SkinsLogic::BuySkin(const SkinData& d) {
  if (CurrencyManager::GetCurrency(CurrencyType::Base) < currentSkin.price) {
    TraceSkin("not_enough", d.Name);
    OnNotEnough.Raise(d);
    return;
  }
  for (SaveStruct& s : SkinsData)
    if (s.Name == d.Name) {
      // Apply skips skins still marked Buy, so the skin must become owned first.
      s.State = SkinState::NotActive;
      CallChange(s);
      break;
    }
  // Has to come before currentSkin.price takes the next step's price below.
  CurrencyManager::DecCurrency(CurrencyType::Base, currentSkin.price);
  TraceSkin("buy", d.Name);
  if (platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>())
    prefs->SetInt(kPrice, currentPriceIndex + 1);
  currentPriceIndex = std::clamp(currentPriceIndex + 1, 0, static_cast<int>(PriceData.size()) - 1);
  SetLadderPrice();
  // The preview's skin carries the new price too, so it stays the same skin as its list item.
  currentSkin.price = PriceData[static_cast<std::size_t>(currentPriceIndex)];
  AfterLoad();
  Apply(d);
  OnBuySkin.Raise(d);
}

// Handles the reward for the video. It unlocks the skin that is current when the reward arrives,
// and like BuySkin marks it owned before Apply.
void SkinsLogic::CallBack() {
  core::Log::Info("Open Some Skin ");
  for (SaveStruct& s : SkinsData)
    if (s.Name == currentSkin.Name) {
      s.State = SkinState::NotActive;
      CallChange(s);
      break;
    }
  TraceSkin("video_unlock", currentSkin.Name);
  Apply(currentSkin);
  OnAdsWatched.Raise(currentSkin);
}

// Asks whether some skin still for sale is within the player's coins; skins in the Ads state do
// not count.
bool SkinsLogic::CheckBuyAbility() const {
  auto* cat = Catalog();
  if (!cat) return false;
  const int coins = CurrencyManager::GetCurrency(CurrencyType::Base);
  for (const SkinConfig& c : *cat)
    if (c.Skin.price <= coins && GetSaveState(c.Skin.Name).State == SkinState::Buy) return true;
  return false;
}

SaveStruct SkinsLogic::GetSaveState(const std::string& name) const {
  for (const SaveStruct& s : SkinsData)
    if (s.Name == name) return s;
  return {name, SkinState::NotActive};
}
