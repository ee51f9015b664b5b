# The outline tracer and level builder: a host tool a developer runs to regenerate the
# committed level files (target lumivo_build_levels), and a library the tests link.
find_package(PNG REQUIRED)

file(GLOB lumivo_tracer_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/tracer/*.cpp)
list(REMOVE_ITEM lumivo_tracer_src ${CMAKE_SOURCE_DIR}/tools/tracer/tracer_main.cpp)
add_library(lumivo_tracer STATIC ${lumivo_tracer_src})
target_include_directories(lumivo_tracer PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(lumivo_tracer PUBLIC lumivo_leveldata PRIVATE PNG::PNG nlohmann_json::nlohmann_json Threads::Threads)

add_executable(lumivo_levels ${CMAKE_SOURCE_DIR}/tools/tracer/tracer_main.cpp)
target_link_libraries(lumivo_levels PRIVATE lumivo_tracer)
set_target_properties(lumivo_levels PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# Rewrites assets/levels from assets/level_plan.json; check pictures land in <build>/level_debug.
add_custom_target(lumivo_build_levels
  COMMAND lumivo_levels build-levels
          --plan ${CMAKE_SOURCE_DIR}/assets/level_plan.json
          --config ${CMAKE_SOURCE_DIR}/assets/config/gameplay.json
          --pictures ${CMAKE_BINARY_DIR}/assets/pictures
          --out ${CMAKE_SOURCE_DIR}/assets/levels
          --debug ${CMAKE_BINARY_DIR}/level_debug
  DEPENDS lumivo_levels lumivo_pictures
  COMMENT "Building level files into assets/levels"
  VERBATIM)

function(lumivo_tracer_link_tests)
  if(TARGET lumivo_tests)
    target_link_libraries(lumivo_tests PRIVATE lumivo_tracer)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lumivo_tracer_link_tests)
