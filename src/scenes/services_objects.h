#pragma once
// The services' objects that live for the whole application (the reminder, the toast and the
// promotion loader) and the service windows the menu places: the rate prompt, the privacy
// consent and the promotion button with its window.
#include <functional>

#include "platform/engine.h"

class PrivacyPolicy;
class RateCall;
class KestroAdsUI;
class Window;

namespace scenes {

// Persistent: NotificationsSender, Toast (with its panel template and canvas), KestroAds.
void CreateServiceObjects(platform::Engine& e);

}  // namespace scenes
