# The game carries its own fonts: the Noto files of the text fallback chain are copied into
# <build>/assets/fonts, where the text renderer looks for them.
set(LUMIVO_FONT_DIRS /usr/share/fonts/truetype/noto /usr/share/fonts/opentype/noto)
set(LUMIVO_FONT_FILES
  NotoSans-Regular.ttf
  NotoSansArabic-Regular.ttf
  NotoSansHebrew-Regular.ttf
  NotoSansThai-Regular.ttf
  NotoSansCJK-Regular.ttc)

set(LUMIVO_FONT_OUT ${CMAKE_BINARY_DIR}/assets/fonts)
set(lumivo_font_outputs)
foreach(font ${LUMIVO_FONT_FILES})
  unset(font_src CACHE)
  find_file(font_src ${font} PATHS ${LUMIVO_FONT_DIRS} NO_DEFAULT_PATH)
  if(font_src)
    add_custom_command(OUTPUT ${LUMIVO_FONT_OUT}/${font}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMIVO_FONT_OUT}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_src} ${LUMIVO_FONT_OUT}/${font}
      DEPENDS ${font_src}
      COMMENT "Copying font ${font}")
    list(APPEND lumivo_font_outputs ${LUMIVO_FONT_OUT}/${font})
  else()
    message(WARNING "font ${font} not found in ${LUMIVO_FONT_DIRS} (install fonts-noto-core fonts-noto-cjk); text in its scripts will show boxes")
  endif()
  unset(font_src CACHE)
endforeach()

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
