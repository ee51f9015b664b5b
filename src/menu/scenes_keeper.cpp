/*
 * Holds the storage for the shared reference that Awake sets.
 */
#include "menu/scenes_keeper.h"

platform::Ref<ScenesKeeper> ScenesKeeper::instance;
