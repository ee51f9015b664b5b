# AddressSanitizer + UndefinedBehaviorSanitizer for the whole build, and the coverage hooks
# libFuzzer needs when the harnesses are built. Any report stops the program (no recovery),
# so a test or a fuzz run fails on the first fault.
if(LUMIVO_SANITIZE OR LUMIVO_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(LUMIVO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "LUMIVO_FUZZ needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++-14)")
    endif()
    # Given to the game's libraries in fuzz/CMakeLists.txt, not to the tests: clang 14 cannot
    # build some coroutine tests with coverage hooks ("difference across sections").
  endif()
endif()
