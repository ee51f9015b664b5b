#include "levels/project_config.h"
#include "menu/level_object.h"
#include "menu/menu_sheduler.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "scenes/menu_extras.h"
#include "scenes/services_objects.h"
#include "scenes/ui_kit.h"
#include "services/kestro_ads_ui.h"
#include "services/privacy_policy.h"
#include "services/rate_call.h"
#include "services/rate_window.h"
#include "tutorial/begin_tutorial_window.h"

namespace scenes {

void BuildMenuServices(platform::Engine& e, const MenuExtras& x) {
  if (!x.windows || !x.canvas) return;
  // First level 1 as its tile would start it, from the first-start flow.
  auto startFirst = [&e] {
    for (LevelObject* level : e.FindObjectsOfType<LevelObject>(true))
      if (level->Level == 0 && level->Mode == GameSheduler::GameMode::Arcade) {
        level->StartFromPolicy();
        return;
      }
  };
  PrivacyPolicy* policy = MakePrivacyWindow(
      e, x.windows, e.FindObjectOfType<BeginTutorialWindow>(true), {}, startFirst);
  RateCall* rate = MakeRatePrompt(e, x.windows);
  if (x.menu) {
    // The back key closes the rate prompt; the consent must be answered.
    x.menu->AllWindows.insert(x.menu->AllWindows.begin(), rate->RateWindow);
    // While the consent is open no tile reacts and the back key does nothing.
    if (policy) x.menu->PolicyWindow = policy->PolicyWindow;
  }
  (void)policy;
  const AndroidProjectConfig& config = AndroidProjectConfig::Get();
  // In the top bar, in the gap between the coins and the energy.
  platform::Transform* bar = x.coinsSlot ? x.coinsSlot->transform().parent() : nullptr;
  if (bar && config.Android.EnableKestro && !config.Services.PromotionHost.empty())
    MakePromotion(e, bar, {130, 0}, x.windows);
}

void AddSettingsServiceRow(platform::Engine& e, platform::Transform* panel, glm::vec2 pos) {
  // Stacked, each the row's width: the long names of some languages keep one line.
  auto* row = ui_kit::Place(e, "Services", panel, pos, {760, 220});
  platform::ui::Button* privacy =
      ui_kit::MakeButton(e, "Privacy", &row->transform(), {0, 58}, {760, 96}, "Privacy.Title",
                         "Privacy policy", ui_kit::ButtonStyle::Quiet);
  privacy->onClick.Add([] {
    if (PrivacyPolicy* p = PrivacyPolicy::instance.get()) p->OpenFromMenu();
  });
  platform::ui::Button* rate =
      ui_kit::MakeButton(e, "Rate", &row->transform(), {0, -58}, {760, 96}, "Settings.RateUs",
                         "Rate us", ui_kit::ButtonStyle::Quiet);
  rate->onClick.Add([] {
    if (RateCall* r = RateCall::instance.get(); r && r->RateWindow) r->RateWindow->CallWindow();
  });
}

}  // namespace scenes
