# The services' own content: the privacy policy texts next to the game's data, and the tool
# that makes signed content bundles.
set(LUMIVO_TEXTS_OUT ${CMAKE_BINARY_DIR}/assets/texts)
file(GLOB lumivo_text_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/texts/*.txt)
set(lumivo_text_outputs)
foreach(src ${lumivo_text_files})
  get_filename_component(name ${src} NAME)
  add_custom_command(
    OUTPUT ${LUMIVO_TEXTS_OUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${LUMIVO_TEXTS_OUT}/${name}
    DEPENDS ${src}
    VERBATIM)
  list(APPEND lumivo_text_outputs ${LUMIVO_TEXTS_OUT}/${name})
endforeach()
add_custom_target(lumivo_texts ALL DEPENDS ${lumivo_text_outputs})

function(lumivo_services_dependents)
  foreach(target lumivo lumivo_tests)
    if(TARGET ${target})
      add_dependencies(${target} lumivo_texts)
    endif()
  endforeach()
  if(TARGET lumivo_platform)
    add_executable(lumivo_bundle ${CMAKE_SOURCE_DIR}/tools/bundle/lumivo_bundle.cpp)
    target_link_libraries(lumivo_bundle PRIVATE lumivo_platform)
    if(TARGET lumivo_tests)
      add_dependencies(lumivo_tests lumivo_bundle lumivo)  # the tests run both programs
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lumivo_services_dependents)
