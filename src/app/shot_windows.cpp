/*
 * Opens a menu window by object name, first giving the ads window a video-locked tile; a failure
 * lists the names passed over.
 */
#include "app/shot_windows.h"

#include "ads/level_ads_window.h"
#include "menu/level_object.h"
#include "ui/window.h"

namespace lumivo {

core::Result<void> OpenMenuWindow(platform::Engine& engine, const std::string& name) {
  std::string known;
  for (Window* w : engine.FindObjectsOfType<Window>(true)) {
    const std::string& n = w->gameObject()->name();
    if (n != name) {
      known += (known.empty() ? "" : ", ") + n;
      continue;
    }
    // The tile is set before the window opens; with no ad-locked level it opens without this step.
    if (auto* ads = dynamic_cast<LevelAdsWindow*>(w)) {
      for (LevelObject* tile : engine.FindObjectsOfType<LevelObject>(true))
        if (tile->LockedWithAd) {
          ads->SetLevelObject(tile);
          break;
        }
    }
    w->OpenWindow();
    return {};
  }
  return core::Fail("--open " + name + ": no such window (" + known + ")");
}

}  // namespace lumivo
