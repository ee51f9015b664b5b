/*
 * Defines the program-wide controller pointer, which is null until a controller registers itself.
 */
#include "menu/level_ads_lock.h"

LevelAdsLock* LevelAdsLock::current = nullptr;
