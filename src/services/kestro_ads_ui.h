#pragma once
// The menu's pulsing promotion button and its small window: shown once the promotion data has
// arrived; the window's link opens the promoted game's page (http and https only).
#include <string>

#include "platform/animation_curve.h"
#include "platform/engine.h"
#include "platform/web.h"

namespace Dorvik {
class Window;
}
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

class KestroAdsUI : public platform::Component {
 public:
  static std::string dataWWW;  // the service's answer, shared with the loader

  Dorvik::Window* AdsWindow = nullptr;
  platform::ui::Text* Name = nullptr;
  platform::ui::Image* Image = nullptr;
  platform::ui::Image* ButtonImage = nullptr;
  std::string URL;
  platform::GameObject* AD = nullptr;
  platform::AnimationCurve ScaleCurve = platform::AnimationCurve::EaseInOut(0, 0.92f, 1, 1.08f);
  float scaleSpeed = 1;
  std::string PictureFolder;  // where the promotion picture is kept

  void Start() override;
  void OnDestroy() override;
  void OnClick_OpenLinkWindow();
  void OnClick_CloseLinkWindow();
  void OnClick_KestroLink();
  void SetData(const std::string& caption, const std::string& url, const std::string& image);

 private:
  core::Sequence Data();
  core::Sequence Pulse();
  core::Sequence LoadImage(std::string address);
  platform::WebHandle imageRequest_ = 0;
  bool imageDone_ = false;
  platform::WebResult imageResult_;
};
