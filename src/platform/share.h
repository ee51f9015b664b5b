#pragma once
// Screenshots and sharing on the desktop: a capture of a screen area taken after the next
// frame is drawn, written as a PNG off the frame thread; saving a picture to the pictures
// folder (the desktop's gallery); handing a file to the desktop's open action, with the share
// text put on the clipboard. Main thread only, except where noted.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/result.h"
#include "platform/image.h"

namespace platform {

struct CaptureArea {
  int x = 0, y = 0, width = 0, height = 0;  // screen pixels, y down
};

class Share {
 public:
  // Runs a desktop program without a shell (argv[0] looked up on PATH); false when it could
  // not be started. Headless runs install a recorder.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  Share();
  ~Share();  // waits for a PNG being written
  Share(const Share&) = delete;
  Share& operator=(const Share&) = delete;

  // Asks for the area of the next drawn frame to be written to `path` (PNG).
  void RequestCapture(CaptureArea area, std::string path);
  bool CapturePending() const { return pending_.has_value(); }
  // The frame loop hands over the drawn frame when a capture is pending; the crop and the
  // PNG are made on a worker.
  void TakeFrame(const Image& frame);
  // The file of a finished capture (once), empty while none is ready; failures are logged.
  std::string TakeCaptured();
  // A capture's picture is being written (it always ends, with a file or a logged failure).
  bool CaptureBusy() const { return writing_.load(); }

  // Desktop permissions are always granted; kept so the game asks as it would on a phone.
  bool HasPermission(const std::string&) const { return true; }
  void RequestPermission(const std::string&) {}

  // Copies a picture into the pictures folder as "Lumivo <date> <time>.png"; answers the path.
  core::Result<std::string> SaveToGallery(const std::string& pictureFile);
  // Opens `file` with the desktop's handler; the message goes to the clipboard to paste.
  bool ShareFile(const std::string& file, const std::string& message, const std::string& subject);
  void SetLauncher(Launcher launcher);  // nullptr restores the real one

 private:
  std::optional<std::pair<CaptureArea, std::string>> pending_;
  std::thread writer_;
  std::mutex mutex_;
  std::string ready_, failure_;
  std::atomic<bool> writing_{false};
  Launcher launcher_;
  std::string writingPath_;  // the browser build: the picture its encoder is writing
};

// Starts `argv` detached (posix_spawnp, no shell); false when it could not be started.
bool LaunchDetached(const std::vector<std::string>& argv);

}  // namespace platform
