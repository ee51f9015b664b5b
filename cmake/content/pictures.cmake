# Level pictures are baked from the pinned emoji art package (tools/package-lock.json) into
# <build>/assets/pictures, and the authored data (levels, config, credits, texts) is copied
# beside them, so <build>/assets is everything the game loads.
find_program(LUMIVO_NODE node)
find_program(LUMIVO_RSVG rsvg-convert)
if(NOT LUMIVO_NODE)
  message(FATAL_ERROR "node not found: the level pictures are baked with Node.js (run tools/setup.sh, Debian package nodejs)")
endif()
if(NOT LUMIVO_RSVG)
  message(FATAL_ERROR "rsvg-convert not found: the level pictures are rendered with librsvg (run tools/setup.sh, Debian package librsvg2-bin)")
endif()
set(LUMIVO_ART_ICONS ${CMAKE_SOURCE_DIR}/tools/node_modules/@iconify-json/fluent-emoji-flat/icons.json)
if(NOT EXISTS ${LUMIVO_ART_ICONS})
  message(FATAL_ERROR "the art package is not installed: run tools/setup.sh (npm ci in tools/)")
endif()

set(LUMIVO_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)
set(LUMIVO_PICTURES_OUT ${LUMIVO_ASSETS_OUT}/pictures)
set(lumivo_pictures_stamp ${LUMIVO_PICTURES_OUT}/.baked)
add_custom_command(
  OUTPUT ${lumivo_pictures_stamp}
  COMMAND ${LUMIVO_NODE} ${CMAKE_SOURCE_DIR}/tools/bake_pictures.js
          --list ${CMAKE_SOURCE_DIR}/assets/pictures.json --out ${LUMIVO_PICTURES_OUT} --rsvg ${LUMIVO_RSVG}
  COMMAND ${CMAKE_COMMAND} -E touch ${lumivo_pictures_stamp}
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures.json ${CMAKE_SOURCE_DIR}/tools/package-lock.json
          ${CMAKE_SOURCE_DIR}/tools/bake_pictures.js ${LUMIVO_ART_ICONS}
  COMMENT "Baking level pictures"
  VERBATIM)
add_custom_target(lumivo_pictures ALL DEPENDS ${lumivo_pictures_stamp})

# Authored data, copied file by file (other steps put sounds and fonts in the same folder).
file(GLOB_RECURSE lumivo_data_files RELATIVE ${CMAKE_SOURCE_DIR}/assets CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/levels/*.json ${CMAKE_SOURCE_DIR}/assets/config/*.json)
foreach(extra credits.txt locales.json)
  if(EXISTS ${CMAKE_SOURCE_DIR}/assets/${extra})
    list(APPEND lumivo_data_files ${extra})
  endif()
endforeach()
# A level renamed or removed in the source must not linger in the build's copy.
file(GLOB_RECURSE lumivo_built_levels RELATIVE ${LUMIVO_ASSETS_OUT} ${LUMIVO_ASSETS_OUT}/levels/*.json)
foreach(rel ${lumivo_built_levels})
  if(NOT rel IN_LIST lumivo_data_files)
    file(REMOVE ${LUMIVO_ASSETS_OUT}/${rel})
  endif()
endforeach()
set(lumivo_data_outputs)
foreach(rel ${lumivo_data_files})
  add_custom_command(
    OUTPUT ${LUMIVO_ASSETS_OUT}/${rel}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/${rel} ${LUMIVO_ASSETS_OUT}/${rel}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${rel}
    VERBATIM)
  list(APPEND lumivo_data_outputs ${LUMIVO_ASSETS_OUT}/${rel})
endforeach()
add_custom_target(lumivo_assets_data ALL DEPENDS ${lumivo_data_outputs})

# The game and the tests are declared after the content steps; hook them up once they exist.
function(lumivo_pictures_dependents)
  foreach(target lumivo lumivo_tests)
    if(TARGET ${target})
      add_dependencies(${target} lumivo_pictures lumivo_assets_data)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lumivo_pictures_dependents)
