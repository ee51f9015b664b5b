#pragma once
// The services' objects that live for the whole application (the reminder, the toast and the
// promotion loader) and the service windows the menu places: the rate prompt, the privacy
// consent and the promotion button with its window.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"

class PrivacyPolicy;
class RateCall;
class KestroAdsUI;
class Window;

namespace scenes {

// Persistent: NotificationsSender, Toast (with its panel template and canvas), KestroAds.
void CreateServiceObjects(platform::Engine& e);

}  // namespace scenes

namespace scenes {

// The rate prompt on `canvas` (hidden) with its RateCall; the prompt opens when due.
RateCall* MakeRatePrompt(platform::Engine& e, platform::Transform* canvas);
// The rate prompt becomes due by the menu's current level.
void ConnectRateCall(RateCall& call);
// The consent window on `canvas` and its PrivacyPolicy; `tutorial` is the tutorial's start
// window (may be null), `hide` what the first-start flow hides, `startFirstLevel` what
// starting level 1 from the flow does.
PrivacyPolicy* MakePrivacyWindow(platform::Engine& e, platform::Transform* canvas, Window* tutorial,
                                 std::vector<platform::GameObject*> hide,
                                 std::function<void()> startFirstLevel);
// The promotion button at `pos` in `parent` and its small window on `windows`.
KestroAdsUI* MakePromotion(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                           platform::Transform* windows);
// Share and Save buttons as a row of the win panel; the capture frame is the screen above it.
void AddShareRow(platform::Engine& e, platform::Transform* panel, platform::Transform* canvas);
// "Privacy policy" and "Rate us" in the settings panel; each opens its window when the menu
// has one.
void AddSettingsServiceRow(platform::Engine& e, platform::Transform* panel, glm::vec2 pos);
// The loading scene: the content bundle's progress, then the menu.
void RegisterLoadingScene(platform::Engine& e);

}  // namespace scenes
