# Sounds are synthesised at build time by our own tool, so no audio files live in the tree.
file(GLOB LUMIVO_SYNTH_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
add_executable(lumivo_synth ${LUMIVO_SYNTH_SRC})
set_target_properties(lumivo_synth PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(LUMIVO_SOUNDS_DIR ${CMAKE_BINARY_DIR}/assets/sounds)
set(LUMIVO_SOUND_FILES click death point coin win unlock music_menu music_game)
list(TRANSFORM LUMIVO_SOUND_FILES PREPEND ${LUMIVO_SOUNDS_DIR}/)
list(TRANSFORM LUMIVO_SOUND_FILES APPEND .wav)

add_custom_command(
  OUTPUT ${LUMIVO_SOUND_FILES}
  COMMAND lumivo_synth ${LUMIVO_SOUNDS_DIR}
  DEPENDS lumivo_synth
  COMMENT "Synthesising sounds"
  VERBATIM)
add_custom_target(lumivo_sounds ALL DEPENDS ${LUMIVO_SOUND_FILES})

# The game and the tests read these files, so they are made before either runs. The test
# target is defined after the content steps, hence the deferred call.
function(lumivo_sounds_dependents)
  foreach(target lumivo lumivo_tests)
    if(TARGET ${target})
      add_dependencies(${target} lumivo_sounds)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lumivo_sounds_dependents)
