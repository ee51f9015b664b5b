# The contact-sheet tool tiles `lumivo shot` pictures (tools/contact_sheets.sh drives it).
add_executable(lumivo_contact_sheet ${CMAKE_SOURCE_DIR}/tools/contact_sheet/contact_sheet.cpp)
target_link_libraries(lumivo_contact_sheet PRIVATE lumivo_platform)
set_target_properties(lumivo_contact_sheet PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
