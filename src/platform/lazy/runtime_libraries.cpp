#include "platform/lazy/runtime_libraries.h"

namespace platform {

// The versioned names are the ones the Debian packages (and every Linux build of these
// libraries) install at run time; the unversioned ones come with the -dev packages.
SharedLibrary& RuntimeLibraries::Sdl() {
  static SharedLibrary lib({"libSDL2-2.0.so.0", "libSDL2.so"}, "no window, drawing or input");
  return lib;
}

SharedLibrary& RuntimeLibraries::SdlTtf() {
  static SharedLibrary lib({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, "texts are not drawn");
  return lib;
}

SharedLibrary& RuntimeLibraries::SdlImage() {
  static SharedLibrary lib({"libSDL2_image-2.0.so.0", "libSDL2_image.so"},
                           "pictures cannot be read or saved");
  return lib;
}

SharedLibrary& RuntimeLibraries::SdlMixer() {
  static SharedLibrary lib({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"},
                           "the game plays without sound");
  return lib;
}

SharedLibrary& RuntimeLibraries::Curl() {
  static SharedLibrary lib({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"},
                           "web requests fail");
  return lib;
}

SharedLibrary& RuntimeLibraries::Notify() {
  static SharedLibrary lib({"libnotify.so.4", "libnotify.so"}, "notifications reach the log only");
  return lib;
}

}  // namespace platform
