/*
 * Declares the object that holds every skin's state and the static events through which other
 * components reach it. Requests come in through OnClick, OnChooseSkin, OnUpdateSkin,
 * OnUpdateApplyedSkin and OnApplyedSkinGot; the other lists carry results out. Being static, the
 * events outlive the object, so its listeners must be removed when it is destroyed.
 */
#pragma once
// The skins of the dot: their states, the rising price ladder, buying, choosing, the video
// unlock and the stored list. In the menu scene; the level scene reads the stored list itself.
#include <functional>
#include <vector>

#include "core/callback_list.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "skins/skin_state.h"

class SkinsLogic : public platform::Component {
 public:
  static platform::Ref<SkinsLogic> instance;

  // The price steps in order of purchase; Awake adds a 0 if the list is empty.
  std::vector<int> PriceData{100};
  // Holds the authored states until Load replaces them with the stored ones.
  std::vector<SaveStruct> SkinsData;
  GameConfig* Config = nullptr;
  SkinData currentSkin;  // in the preview; the action button acts on it
  SkinData applyedSkin;  // worn
  int currentPriceIndex = 0;

  static core::CallbackList<SkinState> OnClick;
  // Empty while no SkinsLogic is awake, so test it before calling.
  static std::function<bool()> OnCheckBuyAbilityEvent;
  static core::CallbackList<const SkinData&> OnChooseSkin;
  static core::CallbackList<const SkinData&> OnSetSkinToPreview;
  static core::CallbackList<const SkinData&> OnUpdateSkin;
  static core::CallbackList<const SkinData&> OnUpdateApplyedSkin;
  static core::CallbackList<const SkinData&> OnApplyedSkinGot;
  static core::CallbackList<const SkinData&> OnAdsWatched;
  static core::CallbackList<const SkinData&> OnBuySkin;
  static core::CallbackList<const SkinData&> OnNotEnough;
  static core::CallbackList<const SaveStruct&> OnChangeSkinStateEvent;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  bool CheckBuyAbility() const;
  void BuySkin(const SkinData& d);
  void AdsSkin();
  void CallBack();
  void SetCurrent(const SkinData& d);
  // Raises the preview event again only if the skin equals currentSkin, price included.
  void UpdateCurrent(const SkinData& d);
  void UpdateApplyed(const SkinData& d);
  void Apply(const SkinData& d);
  void CallChange(const SaveStruct& s);
  void UpdateSkin(const SkinData& d);
  GameConfig* GetConfig() const { return Config; }
  void OnApplyed(const SkinData& d) { applyedSkin = d; }
  // Returns the worn skin, not currentSkin, which is the one in the preview.
  const SkinData& GetCurrentSkin() const { return applyedSkin; }
  SaveStruct GetSaveState(const std::string& name) const;
  void Save() const;

 private:
  void OnClick_Btn(SkinState state);
  void Load();
  void AfterLoad();
  void InitPreview();
  std::vector<SkinConfig>* Catalog() const;
  void SetLadderPrice();
  void TraceSkin(const char* action, const std::string& name) const;
  core::ListenerId choose_ = 0, click_ = 0, update_ = 0, got_ = 0, updateApplyed_ = 0, reward_ = 0;
};
