/*
 * Checks two stored flags whenever its object is enabled and switches the object off again unless
 * it may show.
 */
#include "services/one_time_event.h"

#include "core/log.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/services.h"

void OneTimeEvent::OnEnable() {
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  if (!prefs) return;
  const int shown = keyEvent.empty() ? 0 : prefs->GetInt(keyEvent, 0);
  const int launch = launchKeyEvent.empty() ? 0 : prefs->GetInt(launchKeyEvent, 0);
  core::Log::Info(keyEvent + " " + std::to_string(shown));
  core::Log::Info(launchKeyEvent + " " + std::to_string(launch));
  // While the launch flag is not 1 the object hides but keyEvent stays unwritten, so it can still
  // show later.
  if (shown != 0 || (!launchKeyEvent.empty() && launch != 1)) {
    gameObject()->SetActive(false);
    return;
  }
  if (!keyEvent.empty()) prefs->SetInt(keyEvent, 1);
}
