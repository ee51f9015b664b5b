#include "services/screenshot_and_share.h"

#include "core/log.h"
#include "levels/project_config.h"
#include "locale/localizator.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/share.h"
#include "platform/ui/rect_transform.h"

std::string ScreenshotAndShare::screenshotPath;

namespace {
constexpr const char* kRead = "android.permission.READ_EXTERNAL_STORAGE";
constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
}  // namespace

void ScreenshotAndShare::Start() { ComputeCutout(); }

void ScreenshotAndShare::ComputeCutout() {
  // The frame's rectangle on screen as laid out now (any anchors and pivot), in pixels.
  if (!ScreenshotCaptureFrame) return;
  const platform::ui::Rect r = ScreenshotCaptureFrame->ScreenRect();
  cutoutPosition = {r.x, r.y};
  cutoutSize = {r.width, r.height};
}

std::string ScreenshotAndShare::ShareMessage() {
  return Localizator::GetTextValue("ShareText") + AndroidProjectConfig::Get().StoreUrl() +
         " #lumivo";
}

void ScreenshotAndShare::Action(int var) {
  ActionId = var;
  if (isSharing) return;
  platform::Share* share = services().Get<platform::Share>();
  if (!share || CaptureFile.empty()) return;
  ComputeCutout();  // the window may have been resized since the first frame
  share->RequestCapture({static_cast<int>(cutoutPosition.x), static_cast<int>(cutoutPosition.y),
                         static_cast<int>(cutoutSize.x), static_cast<int>(cutoutSize.y)},
                        CaptureFile);
  StartSequence(ShareSequence());
}

core::Sequence ScreenshotAndShare::ShareSequence() {
  isSharing = true;
  platform::Share* share = services().Get<platform::Share>();
  const double giveUpAt = time().unscaledTime + 3.0;
  // A picture still being written is waited for: it always ends, with a file or a failure.
  while (screenshotPath.empty() &&
         (time().unscaledTime < giveUpAt || (share && share->CaptureBusy()))) {
    if (share) screenshotPath = share->TakeCaptured();
    if (screenshotPath.empty()) co_await core::Wait::Frame();
  }
  // The writer may have finished between the last look and the end of the wait.
  if (screenshotPath.empty() && share) screenshotPath = share->TakeCaptured();
  if (!screenshotPath.empty() && share) {
    platform::Device* device = services().Get<platform::Device>();
    switch (static_cast<Actions>(ActionId)) {
      case Actions::Save:
        if (!share->HasPermission(kRead)) {
          share->RequestPermission(kRead);
        } else if (share->HasPermission(kWrite)) {
          auto saved = share->SaveToGallery(screenshotPath);
          if (saved && device) device->ShowToast(Localizator::GetTextValue("SaveToast"));
          if (!saved) core::Log::Error(saved.error());
        } else {
          share->RequestPermission(kWrite);
        }
        break;
      case Actions::Default: {
        // The desktop has no share sheet: the picture goes to the pictures folder and is
        // opened there; the text waits on the clipboard.
        auto saved = share->SaveToGallery(screenshotPath);
        const bool ok = saved && share->ShareFile(saved.value(), ShareMessage(), "");
        core::Log::Info("Share");
        OnShareComplete(ok, saved ? std::string("no program opened the picture") : saved.error());
        break;
      }
      case Actions::Instagram:
        break;
    }
  }
  screenshotPath.clear();
  isSharing = false;
  core::Log::Info("isSharing = false");
}

void ScreenshotAndShare::OnShareComplete(bool success, const std::string& error) {
  if (success)
    core::Log::Info("Successfully Shared");
  else
    core::Log::Info("Failed to share " + error);
}
