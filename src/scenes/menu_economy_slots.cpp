#include "scenes/menu_extras.h"

namespace scenes {

// Not built yet: the coins panel (`MenuSheduler::CoinsPanel`), the energy display, the skins
// button and the ad-level window (`MenuSheduler::LevelAdsWindow`, an IAdLevelWindow) with the
// ad-lock controller (a LevelAdsLock) go here.
void BuildMenuEconomy(platform::Engine&, const MenuExtras&) {}

}  // namespace scenes
