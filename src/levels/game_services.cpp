/*
 * Holds the single shared instance, built on the first Get call.
 */
#include "levels/game_services.h"

GameServices& GameServices::Get() {
  static GameServices services;
  return services;
}
