# The pixel-diff tool compares two shots of one screen (a window renderer's against the headless one).
add_executable(lumivo_pixel_diff ${CMAKE_SOURCE_DIR}/tools/pixel_diff/pixel_diff.cpp)
target_link_libraries(lumivo_pixel_diff PRIVATE lumivo_platform)
set_target_properties(lumivo_pixel_diff PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
