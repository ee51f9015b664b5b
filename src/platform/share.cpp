/*
 * Cuts a requested area out of a drawn frame, writes it as a PNG on a worker thread, and hands
 * files to the desktop. RequestCapture stores the request, TakeFrame consumes it and starts the
 * worker, and a later TakeCaptured collects the path or logs the failure. The mutex guards the two
 * result strings that pass between the threads.
 */
#include "platform/share.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "core/log.h"
#include "platform/user_folders.h"

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

bool LaunchDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // The pointers borrow argv's strings, and the spawn call needs a null entry to end the list.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // The opener hands the file on and ends at once; reap it so no zombie stays.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

Share::Share() = default;

Share::~Share() {
  if (writer_.joinable()) writer_.join();
}

void Share::SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

void Share::RequestCapture(CaptureArea area, std::string path) {
  // A second request before the next frame replaces the first.
  pending_ = {{area, std::move(path)}};
}

void Share::TakeFrame(const Image& frame) {
  if (!pending_) return;
  auto [area, path] = std::move(*pending_);
  pending_.reset();
  // Clamp the area to the frame: a frame laid out past the screen edge still captures.
  const int x0 = std::clamp(area.x, 0, frame.width), y0 = std::clamp(area.y, 0, frame.height);
  // With x = -20 and width = 100, x0 becomes 0 and x1 80, so the crop is 80 pixels wide.
  const int x1 = std::clamp(area.x + area.width, 0, frame.width);
  const int y1 = std::clamp(area.y + area.height, 0, frame.height);
  // Assigning over a joinable std::thread would terminate the program; the join can hold up this
  // frame until the previous PNG is written.
  if (writer_.joinable()) writer_.join();
  if (x1 <= x0 || y1 <= y0) {
    std::lock_guard lock(mutex_);
    failure_ = "screenshot: the capture area is off the screen";
    return;
  }
  Image crop(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y)
    std::copy_n(frame.At(x0, y), static_cast<std::size_t>(crop.width) * 4, crop.At(0, y - y0));
  // Set before the worker starts, or it could overwrite the worker's own false.
  writing_.store(true);
  writer_ = std::thread([this, crop = std::move(crop), path = std::move(path)] {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    auto saved = SavePng(crop, path);
    std::lock_guard lock(mutex_);
    if (saved)
      ready_ = path;
    else
      failure_ = "screenshot: " + saved.error();
    // Cleared after the result is stored, so whoever sees CaptureBusy turn false finds the outcome
    // in TakeCaptured.
    writing_.store(false);
  });
}

std::string Share::TakeCaptured() {
  std::string out, failure;
  {
    std::lock_guard lock(mutex_);
    // Swapping with empty strings hands out each result once and keeps the logging outside the
    // lock.
    out.swap(ready_);
    failure.swap(failure_);
  }
  if (!failure.empty()) core::Log::Error(failure);
  return out;
}

core::Result<std::string> Share::SaveToGallery(const std::string& pictureFile) {
  auto folder = PicturesFolder();
  if (!folder) return core::Fail(folder.error());
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
  fs::path target = fs::path(folder.value()) / ("Lumivo " + std::string(stamp) + ".png");
  // The stamp counts whole seconds, so a second save within the same one gets " (2)".
  for (int n = 2; fs::exists(target); ++n)
    target = fs::path(folder.value()) /
             ("Lumivo " + std::string(stamp) + " (" + std::to_string(n) + ").png");
  std::error_code ec;
  fs::copy_file(pictureFile, target, ec);
  if (ec) return core::Fail("cannot save " + target.string() + ": " + ec.message());
  return target.string();
}

bool Share::ShareFile(const std::string& file, const std::string& message, const std::string&) {
  // SDL's clipboard needs the video subsystem, so without it the message is skipped and the file
  // still opens.
  if (!message.empty() && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(message.c_str());
  const std::vector<std::string> argv = {"xdg-open", file};
  const bool ok = launcher_ ? launcher_(argv) : LaunchDetached(argv);
  if (!ok) core::Log::Warning("share: no desktop program could open " + file);
  return ok;
}

}  // namespace platform
