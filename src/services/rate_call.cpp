/*
 * Counts game starts in the stored preferences and raises a static flag when the rate prompt is
 * due. Check counts and raises the flag on scene loads; CallAfterCheck, run from Start, opens the
 * window and lowers it.
 */
#include "services/rate_call.h"

#include "platform/prefs.h"
#include "platform/services.h"
#include "services/rate_window.h"

platform::Ref<RateCall> RateCall::instance;
bool RateCall::Entered = false;
bool RateCall::willShow = false;

void RateCall::Start() {
  instance = this;
  CallAfterCheck();
}

void RateCall::CheckOnSceneLoad() {
  if (RateCall* r = instance.get()) r->Check();
}

void RateCall::Check() {
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  if (!prefs) return;
  // Answered once, in any way: never asked again.
  if (::RateWindow::Answered(services())) {
    willShow = false;
    return;
  }
  _RatePeriod = prefs->GetInt(kPeriodKey, 1);
  CurrentSessions = prefs->GetInt(kEntersKey, 0);
  const int level = MenuLevel ? MenuLevel() : 0;
  // The first period is 1: the first load of a start raises the count from 0 to 1, and a later
  // load finds 1 >= 1 and, from Level on, makes the prompt due. The count then restarts at 0
  // against RatePeriod, 6 by default.
  if (Entered && CurrentSessions >= _RatePeriod && level >= Level) {
    willShow = true;
    prefs->SetInt(kPeriodKey, RatePeriod);
    CurrentSessions = 0;
    prefs->SetInt(kEntersKey, CurrentSessions);
  }
  if (!Entered) {
    ++CurrentSessions;
    prefs->SetInt(kEntersKey, CurrentSessions);
    Entered = true;
  }
}

void RateCall::CallAfterCheck() {
  if (::RateWindow::Answered(services())) willShow = false;
  if (willShow && RateWindow) {
    RateWindow->SetOpenByEvent();
    RateWindow->CallWindow();
    willShow = false;
  }
}
