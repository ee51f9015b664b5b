# Sounds are synthesised at build time by our own tool, so no audio files live in the tree.
file(GLOB LUMIVO_SYNTH_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
add_executable(lumivo_synth ${LUMIVO_SYNTH_SRC})
target_link_libraries(lumivo_synth PRIVATE PkgConfig::VORBIS)
set_target_properties(lumivo_synth PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(LUMIVO_SOUNDS_DIR ${CMAKE_BINARY_DIR}/assets/sounds)
# The music is Ogg Vorbis; the effects stay WAV (nothing to decode on a tap, and their onsets
# stay exact).
set(LUMIVO_SOUND_FILES click.wav death.wav miss.wav point.wav coin.wav win.wav unlock.wav music_menu.ogg music_game.ogg)
list(TRANSFORM LUMIVO_SOUND_FILES PREPEND ${LUMIVO_SOUNDS_DIR}/)
# Files the build no longer makes must not linger in its copy of the assets.
foreach(old music_menu.wav music_game.wav win.ogg)
  file(REMOVE ${LUMIVO_SOUNDS_DIR}/${old})
endforeach()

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
  if(TARGET lumivo_tests)
    target_link_libraries(lumivo_tests PRIVATE PkgConfig::VORBIS)  # the sound checks decode the Ogg files
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lumivo_sounds_dependents)
