/*
 * Maps a renderer name to the app's setting: headless becomes an empty string, the other accepted
 * names pass through unchanged.
 */
#include "app/shot_renderer.h"

namespace lumivo {

core::Result<std::string> ShotRenderer(const std::string& name) {
  if (name == "headless") return std::string();
  if (name == "window" || name == "opengl" || name == "opengles2" || name == "software")
    return name;
  return core::Fail("--renderer " + name +
                    ": wants headless, window, opengl, opengles2 or software");
}

}  // namespace lumivo
