/*
 * Shows one skin in the list and keeps its badges and frame in step with the state announced by
 * SkinsLogic. SetData fills the item first; Start then subscribes and asks for the state, which
 * comes back through SetState. A click only announces the skin as chosen, and buying or wearing it
 * happens elsewhere.
 */
#include "skins/skin_component.h"

#include <string>

#include "economy/currency_manager.h"
#include "menu/scroll_centering.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "skins/skins_logic.h"

void SkinComponent::Start() {
  stateListener_ =
      SkinsLogic::OnChangeSkinStateEvent.Add([this](const SaveStruct& s) { SetState(s); });
  // The listener must be in place before this request, because SkinsLogic answers by raising
  // OnChangeSkinStateEvent during the call.
  SkinsLogic::OnUpdateSkin.Raise(skinData);
}

void SkinComponent::OnDestroy() { SkinsLogic::OnChangeSkinStateEvent.Remove(stateListener_); }

void SkinComponent::OnClick_Skin() { SkinsLogic::OnChooseSkin.Raise(skinData); }

void SkinComponent::SetData(const SkinData& d) {
  skinData = d;
  name = d.Name;
  if (Coins) Coins->text = std::to_string(d.price);
  // A list on a canvas shows the skin's interface look; the worn look is drawn in the level.
  const platform::Template& shown = d.PreviewObject ? d.PreviewObject : d.SkinObject;
  if (shown && SkinParent)
    if (platform::GameObject* look = engine().Instantiate(shown, SkinParent)) {
      look->transform().SetLocalPosition(glm::vec3(0));
      look->transform().SetLocalScale(glm::vec3(LookScale));
    }
}

void SkinComponent::SetState(const SaveStruct& s) {
  // The event reaches every item for every skin, so the name decides whether the state is meant
  // for this one.
  if (s.Name == skinData.Name) {
    saveStruct = s;
    auto show = [](platform::GameObject* go, bool on) {
      if (go) go->SetActive(on);
    };
    switch (s.State) {
      case SkinState::NotActive:
        show(PriceParent, false);
        show(AdParent, false);
        break;
      case SkinState::Current:
        show(PriceParent, false);
        show(AdParent, false);
        // SkinsLogic takes its worn skin from this event, so skinData must already be filled.
        SkinsLogic::OnApplyedSkinGot.Raise(skinData);
        if (!centred_) {
          centred_ = true;
          // The list opens with the worn skin in view, not scrolling there from an end.
          if (ScrollCentering* centring = engine().FindObjectOfType<ScrollCentering>())
            centring->Place(gameObject());
        }
        break;
      case SkinState::Buy:
        show(PriceParent, true);
        show(AdParent, false);
        // A purchase changes the price of the whole catalog, so the copy made in SetData is
        // renewed here. A stale price would also make SameSkin treat this item and the preview as
        // different skins.
        if (SkinsLogic* logic = SkinsLogic::instance.get())
          if (GameConfig* config = logic->GetConfig())
            for (const SkinConfig& c : config->skinsParameters.skinConfigDataPack)
              if (c.Skin.Name == skinData.Name) skinData.price = c.Skin.price;
        if (Coins) Coins->text = std::to_string(skinData.price);
        break;
      case SkinState::Ads:
        show(PriceParent, false);
        show(AdParent, true);
        break;
    }
  }
  // This runs for other skins' events too, since buying one of them lowers the balance this frame
  // is judged by.
  init = true;
  RefreshFrame();
}

void SkinComponent::RefreshFrame() {
  if (!Frame) return;
  // At a price of 100, a balance of 99 halves the frame's alpha and 100 leaves it full.
  const bool faded = saveStruct.Name == skinData.Name && saveStruct.State == SkinState::Buy &&
                     CurrencyManager::GetCurrency(CurrencyType::Base) < skinData.price;
  Frame->color.a = faded ? 0.5f : 1.0f;
}
