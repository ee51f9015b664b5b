/*
 * Draws the skin that SkinsLogic sends to the preview and sets one button to match its state.
 * OnGetInfo stores the data, rebuilds the look and asks SkinsLogic for the state, which ShowState
 * turns into the visible label. A click sends that state back, so the button's meaning is decided
 * when it is drawn. Balance changes and refused purchases arrive as events.
 */
#include "skins/skins_preview_and_button.h"

#include <string>

#include "core/log.h"
#include "economy/currency_manager.h"
#include "platform/animator.h"
#include "platform/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "skins/skins_logic.h"
#include "ui/window.h"

void SkinsPreviewAndButton::Start() {
  preview_ = SkinsLogic::OnSetSkinToPreview.Add([this](const SkinData& d) { OnGetInfo(d); });
  notEnough_ = SkinsLogic::OnNotEnough.Add([this](const SkinData& d) { NotEnoughMoney(d); });
  // The button fades and brightens with the balance.
  coins_ = CurrencyManager::Set.Add([this](CurrencyType t, int) {
    if (t == CurrencyType::Base) Refresh();
  });
  // Asks for the worn skin, which arrives through the preview listener added above and so must
  // come after it. SkinsLogic ignores the data sent along.
  if (!SkinsLogic::OnUpdateApplyedSkin.Empty()) SkinsLogic::OnUpdateApplyedSkin.Raise(currentData);
}

void SkinsPreviewAndButton::OnDestroy() {
  SkinsLogic::OnSetSkinToPreview.Remove(preview_);
  SkinsLogic::OnNotEnough.Remove(notEnough_);
  CurrencyManager::Set.Remove(coins_);
}

void SkinsPreviewAndButton::OnEnable() {
  // Calling an empty std::function throws, and this one is empty until SkinsLogic wakes.
  if (!SkinsLogic::OnCheckBuyAbilityEvent) return;
  core::Log::Info("GetBuyAbilityEvent");
  const bool canBuy = SkinsLogic::OnCheckBuyAbilityEvent();
  if (newSkinAnimator) newSkinAnimator->Play(canBuy ? "New Skin" : "Idle");
}

void SkinsPreviewAndButton::OnClick() { SkinsLogic::OnClick.Raise(btnState); }

void SkinsPreviewAndButton::OnGetInfo(const SkinData& given) {
  // A copy is taken because ShowCurrent may swap in the worn skin, whatever skin was announced.
  SkinData d = given;
  if (ShowCurrent)
    if (SkinsLogic* logic = SkinsLogic::instance.get()) d = logic->GetCurrentSkin();
  currentData = d;
  if (costText) costText->text = std::to_string(d.price);
  if (skinName) skinName->text = d.Name;
  if (previewParent) {
    for (platform::Transform* c : previewParent->children()) engine().Destroy(c->gameObject());
    if (d.PreviewObject)
      if (platform::GameObject* look = engine().Instantiate(d.PreviewObject, previewParent)) {
        // An interface look is placed by its anchor and any other by its local position, both 150
        // below the centre.
        if (auto* rt = look->GetComponent<platform::ui::RectTransform>())
          rt->anchoredPosition = {0, -150};
        else
          look->transform().SetLocalPosition(glm::vec3(0, -150, 0));
      }
  }
  SkinsLogic* logic = SkinsLogic::instance.get();
  // The state is looked up by name because SkinData does not carry it. Without SkinsLogic the
  // button offers to wear the skin.
  ShowState(logic ? logic->GetSaveState(d.Name).State : SkinState::NotActive);
}

void SkinsPreviewAndButton::ShowState(SkinState s) {
  btnState = s;
  auto show = [](platform::GameObject* go, bool on) {
    if (go) go->SetActive(on);
  };
  // Each label belongs to one state, so a single one is visible at a time; labels left unset are
  // skipped.
  show(apply, s == SkinState::NotActive);
  show(choosen, s == SkinState::Current);
  show(cost, s == SkinState::Buy);
  show(ads, s == SkinState::Ads);
  Refresh();
}

void SkinsPreviewAndButton::Refresh() {
  // A worn skin leaves nothing to do, so the frame turns fully transparent.
  if (btnFrame) btnFrame->color.a = btnState == SkinState::Current ? 0.0f : 1.0f;
  if (!btnAction) return;
  // At a price of 200, a balance of 150 halves the alpha; the button still reacts, and the click
  // leads to the refusal.
  const bool faded = btnState == SkinState::Buy &&
                     CurrencyManager::GetCurrency(CurrencyType::Base) < currentData.price;
  btnAction->color.a = faded ? 0.5f : 1.0f;
}

void SkinsPreviewAndButton::NotEnoughMoney(const SkinData&) {
  // The window opens only while this button offers a purchase, so a preview showing a skin in
  // another state stays quiet.
  if (btnState == SkinState::Buy && notEnoughWindow) notEnoughWindow->OpenWindow();
}
