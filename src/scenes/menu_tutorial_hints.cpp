#include "scenes/menu_extras.h"

namespace scenes {

// Not built yet: the tutorial's menu hints (`MenuTutorial`) go here.
void BuildMenuTutorial(platform::Engine&, const MenuExtras&) {}

}  // namespace scenes
