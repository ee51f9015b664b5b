/*
 * Fills the level-file options, taking the outer zone radius from the gameplay config's red zone.
 */
#include "app/level_file_options.h"

#include "scenes/gameplay_config.h"

namespace lumivo {

LevelFileOptions GameLevelFileOptions() {
  LevelFileOptions options;
  options.outerZoneRadius = scenes::GameplayConfig::Get().zoneRadiusRed;
  return options;
}

}  // namespace lumivo
