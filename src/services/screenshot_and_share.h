#pragma once
// Share or save the revealed picture: the screen inside the capture frame is captured after
// the next frame is drawn, then shared through the desktop (saved to the pictures folder and
// opened, the share text on the clipboard) or saved with a toast. One capture at a time.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine.h"

namespace platform::ui {
class RectTransform;
}

class ScreenshotAndShare : public platform::Component {
 public:
  enum class Actions { Default = 0, Instagram = 1, Save = 2 };
  static std::string screenshotPath;  // the last capture's file, empty while none waits

  platform::ui::RectTransform* Canvas = nullptr;
  platform::ui::RectTransform* ScreenshotCaptureFrame = nullptr;
  std::string CaptureFile;  // where captures are written before sharing or saving
  glm::vec2 cutoutPosition{0}, cutoutSize{0};
  bool isSharing = false;
  int ActionId = 0;

  void Start() override;
  void Action(int var);
  static void OnShareComplete(bool success, const std::string& error);
  // The share text: "ShareText", the store page, a space and the hashtag.
  static std::string ShareMessage();

 private:
  void ComputeCutout();
  core::Sequence ShareSequence();
};
