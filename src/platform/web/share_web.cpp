// Screenshots and sharing in the browser. The PNG is encoded by the browser (a canvas's
// toBlob, off the page's main thread) instead of a writer thread, and written into the
// file system when it arrives; sharing goes through the Web Share API, else a download.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/log.h"
#include "platform/share.h"
#include "platform/web/browser.h"

namespace {

// Finished encodes by file, until the owning Share takes them: "" for success, else why not.
std::map<std::string, std::string>& Finished() {
  static std::map<std::string, std::string> done;
  return done;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lumivo_capture_done(const char* path, const char* error) {
  Finished()[path] = error ? error : "";
}

// clang-format off
EM_JS(void, lumivo_encode_png, (const char* path, const unsigned char* rgba, int w, int h), {
  var file = UTF8ToString(path);
  var done = function (error) {
    var p = stringToNewUTF8(file), e = error ? stringToNewUTF8(error) : 0;
    Module._lumivo_capture_done(p, e);
    _free(p);
    if (e) _free(e);
  };
  try {
    var canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    var pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + w * h * 4));
    canvas.getContext('2d').putImageData(new ImageData(pixels, w, h), 0, 0);
    canvas.toBlob(function (blob) {
      if (!blob) return done('the browser could not encode the picture');
      blob.arrayBuffer().then(function (buf) {
        try {
          FS.writeFile(file, new Uint8Array(buf));
          done(null);
        } catch (err) { done('cannot write ' + file); }
      }, function () { done('the browser could not encode the picture'); });
    }, 'image/png');
  } catch (err) { done('the browser could not encode the picture (' + err + ')'); }
});
// clang-format on

namespace platform {

bool LaunchDetached(const std::vector<std::string>&) { return false; }  // no programs to start

Share::Share() = default;
Share::~Share() = default;

void Share::SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

void Share::RequestCapture(CaptureArea area, std::string path) {
  pending_ = {{area, std::move(path)}};
}

void Share::TakeFrame(const Image& frame) {
  if (!pending_) return;
  auto [area, path] = std::move(*pending_);
  pending_.reset();
  const int x0 = std::clamp(area.x, 0, frame.width), y0 = std::clamp(area.y, 0, frame.height);
  const int x1 = std::clamp(area.x + area.width, 0, frame.width);
  const int y1 = std::clamp(area.y + area.height, 0, frame.height);
  if (x1 <= x0 || y1 <= y0) {
    failure_ = "screenshot: the capture area is off the screen";
    return;
  }
  Image crop(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y)
    std::copy_n(frame.At(x0, y), static_cast<std::size_t>(crop.width) * 4, crop.At(0, y - y0));
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  writing_.store(true);
  ready_.clear();
  lumivo_encode_png(path.c_str(), crop.rgba.data(), crop.width, crop.height);
  writingPath_ = path;
}

std::string Share::TakeCaptured() {
  std::string out;
  auto& done = Finished();
  if (auto it = done.find(writingPath_); !writingPath_.empty() && it != done.end()) {
    if (it->second.empty())
      out = writingPath_;
    else
      failure_ = "screenshot: " + it->second;
    done.erase(it);
    writingPath_.clear();
    writing_.store(false);
  }
  if (!failure_.empty()) core::Log::Error(failure_);
  failure_.clear();
  return out;
}

// The page's gallery is the downloads folder. The game saves before it shares, so a browser
// without the Web Share API has the picture downloaded already.
core::Result<std::string> Share::SaveToGallery(const std::string& pictureFile) {
  if (!browser::DownloadPicture(pictureFile, "Lumivo.png"))
    return core::Fail("cannot save " + pictureFile + ": the browser refused the download");
  return pictureFile;
}

bool Share::ShareFile(const std::string& file, const std::string& message, const std::string&) {
  if (!browser::SharePicture(file, message))
    core::Log::Info("share: no share sheet in this browser; the picture was downloaded");
  return true;
}

}  // namespace platform
