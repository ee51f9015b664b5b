# The browser build (emcmake, from tools/web/build.sh): the same game linked with the C libraries
# built for WebAssembly by tools/web/build_deps.sh, plus the browser's stand-ins in
# src/platform/web/ for what a page cannot do the desktop way (curl, libnotify, threads, files
# opened by the desktop). The content (pictures, sounds, fonts) comes from a desktop build's
# assets folder, baked by the same tools.
set(LUMIVO_WEB_PREFIX "$ENV{HOME}/.cache/lumivo-web/prefix" CACHE PATH "the WebAssembly libraries")
set(LUMIVO_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "a desktop build's assets")
set(P ${LUMIVO_WEB_PREFIX})
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer freetype harfbuzz png16 z vorbisfile vorbis ogg
            sqlite3 fribidi unibreak thai datrie sodium)
  if(NOT EXISTS ${P}/lib/lib${lib}.a)
    message(FATAL_ERROR "${P}/lib/lib${lib}.a missing: run tools/web/build_deps.sh (make web does)")
  endif()
endforeach()

# Wide-register drawing: SSE2 intrinsics become WebAssembly SIMD.
add_compile_options(-msimd128 -msse2)
# This compiler finds coroutines under std::experimental (see src/platform/web/compat).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# The standard library headers this emscripten lacks.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
include_directories(SYSTEM ${P}/include ${P}/include/SDL2 ${P}/include/freetype2 ${P}/include/fribidi
                    ${P}/include/harfbuzz)

file(GLOB_RECURSE CORE_SRC CONFIGURE_DEPENDS src/core/*.cpp)
add_library(lumivo_core STATIC ${CORE_SRC})
target_include_directories(lumivo_core PUBLIC src)

add_library(lumivo_json STATIC src/platform/json.cpp)
target_link_libraries(lumivo_json PUBLIC lumivo_core)

file(GLOB_RECURSE LEVELDATA_SRC CONFIGURE_DEPENDS src/leveldata/*.cpp)
add_library(lumivo_leveldata STATIC ${LEVELDATA_SRC})
target_link_libraries(lumivo_leveldata PUBLIC lumivo_json)

# The libraries are linked, not opened at first use; the web has its own fetch, share and
# notifications.
file(GLOB_RECURSE PLATFORM_SRC CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER PLATFORM_SRC EXCLUDE REGEX "/platform/lazy/.*_calls\\.cpp$")
list(REMOVE_ITEM PLATFORM_SRC ${CMAKE_SOURCE_DIR}/src/platform/web.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/share.cpp ${CMAKE_SOURCE_DIR}/src/platform/json.cpp)
add_library(lumivo_platform STATIC ${PLATFORM_SRC})
target_link_libraries(lumivo_platform PUBLIC lumivo_core lumivo_json)
target_compile_definitions(lumivo_platform PRIVATE LUMIVO_VERSION="${PROJECT_VERSION}")

set(GAME_DIRS levelplay ui camera minimap tutorial levels menu economy skins ads services locale audio uihelpers scenes)
set(GAME_SRC)
foreach(dir ${GAME_DIRS})
  file(GLOB_RECURSE dir_src CONFIGURE_DEPENDS src/${dir}/*.cpp)
  list(APPEND GAME_SRC ${dir_src})
endforeach()
add_library(lumivo_game STATIC ${GAME_SRC} src/app/version.cpp)
target_link_libraries(lumivo_game PUBLIC lumivo_platform lumivo_leveldata)
target_compile_definitions(lumivo_game PRIVATE LUMIVO_VERSION="${PROJECT_VERSION}")

file(GLOB APP_SRC CONFIGURE_DEPENDS src/app/*.cpp)
list(REMOVE_ITEM APP_SRC ${CMAKE_SOURCE_DIR}/src/app/version.cpp ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
add_library(lumivo_app STATIC ${APP_SRC})
target_link_libraries(lumivo_app PUBLIC lumivo_game)

add_executable(lumivo src/app/main.cpp)
set_target_properties(lumivo PROPERTIES OUTPUT_NAME lumivo SUFFIX ".js")
# Full paths: emcc reads -lSDL2_mixer and the like as requests for its downloaded ports.
target_link_libraries(lumivo PRIVATE lumivo_app
  ${P}/lib/libSDL2_ttf.a ${P}/lib/libSDL2_image.a ${P}/lib/libSDL2_mixer.a ${P}/lib/libSDL2.a
  ${P}/lib/libharfbuzz.a ${P}/lib/libfreetype.a ${P}/lib/libpng16.a ${P}/lib/libz.a
  ${P}/lib/libvorbisfile.a ${P}/lib/libvorbis.a ${P}/lib/libogg.a ${P}/lib/libsqlite3.a
  ${P}/lib/libfribidi.a ${P}/lib/libunibreak.a ${P}/lib/libthai.a ${P}/lib/libdatrie.a
  ${P}/lib/libsodium.a)
set(LUMIVO_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
target_link_options(lumivo PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=[ccall,FS,ENV] -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  # SDL's sound resumes at the first touch with these (read from a file: "$" and the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${LUMIVO_WEB_DIR}/library_funcs.json
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "SHELL:--pre-js ${LUMIVO_WEB_DIR}/pre.js"
  "SHELL:--preload-file ${LUMIVO_WEB_ASSETS}@/assets"
  # libthai's word-break dictionary (Debian's, the same file libthai's build would make).
  "SHELL:--preload-file /usr/share/libthai/thbrk.tri@/thai/thbrk.tri"
  # The CJK font (3 MB) is fetched only when a language needs it.
  "SHELL:--exclude-file ${LUMIVO_WEB_ASSETS}/fonts/NotoSansCJK-Regular.ttc")
set_property(TARGET lumivo APPEND PROPERTY LINK_DEPENDS ${LUMIVO_WEB_DIR}/pre.js)
