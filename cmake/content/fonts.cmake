# The game carries its own fonts (the Noto files of the text fallback chain) in
# <build>/assets/fonts, where the text renderer looks for them. The first font (Latin, Cyrillic,
# Greek) is copied whole: typed text and level names that arrive later may use any letter of
# those scripts. The others are cut at build time to the characters the game's files use
# (tools/fontsubset), which takes the CJK collection from about 19 MB to a few hundred KB; the
# collection's first face is written as a single-face font under the same name, so the text
# chain reads it unchanged.
set(LUMIVO_FONT_DIRS /usr/share/fonts/truetype/noto /usr/share/fonts/opentype/noto)
set(LUMIVO_FONT_WHOLE NotoSans-Regular.ttf)
set(LUMIVO_FONT_CUT
  NotoSansArabic-Regular.ttf
  NotoSansHebrew-Regular.ttf
  NotoSansThai-Regular.ttf
  NotoSansCJK-Regular.ttc)

pkg_check_modules(HB_SUBSET IMPORTED_TARGET harfbuzz-subset)
set(LUMIVO_FONT_OUT ${CMAKE_BINARY_DIR}/assets/fonts)
set(lumivo_font_outputs)

function(lumivo_find_font name out)
  unset(font_src CACHE)
  find_file(font_src ${name} PATHS ${LUMIVO_FONT_DIRS} NO_DEFAULT_PATH)
  if(NOT font_src)
    message(WARNING "font ${name} not found in ${LUMIVO_FONT_DIRS} (install fonts-noto-core fonts-noto-cjk); text in its scripts will show boxes")
  endif()
  set(${out} ${font_src} PARENT_SCOPE)
  unset(font_src CACHE)
endfunction()

foreach(font ${LUMIVO_FONT_WHOLE})
  lumivo_find_font(${font} src)
  if(src)
    add_custom_command(OUTPUT ${LUMIVO_FONT_OUT}/${font}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMIVO_FONT_OUT}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${LUMIVO_FONT_OUT}/${font}
      DEPENDS ${src}
      COMMENT "Copying font ${font}")
    list(APPEND lumivo_font_outputs ${LUMIVO_FONT_OUT}/${font})
  endif()
endforeach()

# Every text the game can show: the texts file, level and pack files, config, and the source.
file(GLOB_RECURSE lumivo_font_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json)
file(GLOB_RECURSE lumivo_font_code CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
# And what players may type into a text box, in every script of the chain.
list(APPEND lumivo_font_texts ${CMAKE_SOURCE_DIR}/tools/fontsubset/typing_characters.json)
set(lumivo_cut_sources)
set(lumivo_cut_outputs)
foreach(font ${LUMIVO_FONT_CUT})
  lumivo_find_font(${font} src)
  if(src)
    list(APPEND lumivo_cut_sources ${src})
    list(APPEND lumivo_cut_outputs ${LUMIVO_FONT_OUT}/${font})
  endif()
endforeach()

if(HB_SUBSET_FOUND AND lumivo_cut_sources)
  add_executable(lumivo_fontsubset ${CMAKE_SOURCE_DIR}/tools/fontsubset/main.cpp)
  target_link_libraries(lumivo_fontsubset PRIVATE PkgConfig::HB_SUBSET)
  set_target_properties(lumivo_fontsubset PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  set(text_args)
  foreach(f ${lumivo_font_texts})
    list(APPEND text_args --text ${f})
  endforeach()
  foreach(f ${lumivo_font_code})
    list(APPEND text_args --code ${f})
  endforeach()
  add_custom_command(OUTPUT ${lumivo_cut_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMIVO_FONT_OUT}
    COMMAND lumivo_fontsubset --out ${LUMIVO_FONT_OUT} ${text_args} ${lumivo_cut_sources}
    DEPENDS lumivo_fontsubset ${lumivo_cut_sources} ${lumivo_font_texts} ${lumivo_font_code}
    COMMENT "Cutting fonts to the characters the game uses"
    VERBATIM)
  list(APPEND lumivo_font_outputs ${lumivo_cut_outputs})
else()
  if(NOT HB_SUBSET_FOUND)
    message(WARNING "harfbuzz-subset not found (libharfbuzz-dev): fonts are shipped whole")
  endif()
  foreach(src ${lumivo_cut_sources})
    get_filename_component(font ${src} NAME)
    add_custom_command(OUTPUT ${LUMIVO_FONT_OUT}/${font}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMIVO_FONT_OUT}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${LUMIVO_FONT_OUT}/${font}
      DEPENDS ${src}
      COMMENT "Copying font ${font}")
    list(APPEND lumivo_font_outputs ${LUMIVO_FONT_OUT}/${font})
  endforeach()
endif()

add_custom_target(lumivo_fonts ALL DEPENDS ${lumivo_font_outputs})

# The game and the tests are declared after the content steps; hook them up once they exist.
function(lumivo_fonts_link)
  foreach(target lumivo lumivo_tests)
    if(TARGET ${target})
      add_dependencies(${target} lumivo_fonts)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lumivo_fonts_link)
