#pragma once
// The content downloader of the loading scene: fetches the signed content bundle (extra packs
// and their pictures), checks and unpacks it into the content folder off the frame thread,
// hands the folder to the extra-level keeper and loads the menu. A failed, refused or stalled
// download is shown for a moment and the menu loads with the packs the game already has.
#include <functional>
#include <string>

#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/web.h"

namespace platform::ui {
class Text;
}

class BundleUploader : public platform::Component {
 public:
  platform::ui::Text* Progress = nullptr;
  std::string Scene = "Menu";
  core::SequenceId Load = 0;
  platform::WebHandle request = 0;

  // Authored from the project configuration by the scene author.
  std::string Url;
  std::string PublicKey;
  double TimeoutSeconds = 20;
  std::size_t MaxBytes = 16 * 1024 * 1024;
  std::string ContentFolder;         // where the bundle is unpacked
  double FailureShownSeconds = 2.5;  // real seconds the failure stays on screen
  // Told the content folder after a bundle was unpacked (the extra-level keeper reads it).
  std::function<void(const std::string& folder)> InstallKeeper;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void UploadFromURL();
  void UploadFromAsset();
  // The failure of the last download, empty after a success.
  const std::string& Failure() const { return failure_; }

 private:
  core::Sequence Download();
  void ShowText(const std::string& text);
  bool finished_ = false;
  bool ok_ = false;
  std::string failure_;
};
