#pragma once
// The libraries the game opens when it first needs them (see shared_library.h). Their entry
// points are defined by us under their own names in this folder and forward to the library
// once loaded, so callers include the libraries' headers and call them as usual. A function
// of these libraries without a line here is linked the ordinary way and the library is loaded
// at start-up again (tests/app/sim_libraries_test.cpp notices).
#include "platform/shared_library.h"

namespace platform {

class RuntimeLibraries {
 public:
  static SharedLibrary& Sdl();       // window, input, drawing (also headless), files, locale
  static SharedLibrary& SdlTtf();    // text
  static SharedLibrary& SdlImage();  // reading and writing pictures
  static SharedLibrary& SdlMixer();  // sound, only while audio is on
  static SharedLibrary& Curl();      // the web, at the first request
  static SharedLibrary& Notify();    // desktop notifications, at the first one shown
};

}  // namespace platform
