/*
 * Hands out textures by picture path, each picture paired with a white silhouette made from the
 * same pixels. Get either decodes on the spot or queues the path for one worker thread; the worker
 * only decodes, and Update turns its results into textures, so the graphics object is used from
 * the frame thread alone. The mutex guards both queues, the decoding count and the stop flag,
 * while the entries and the byte count belong to the frame thread and take no lock. Update also
 * frees pictures not drawn lately once the bytes pass the budget.
 */
#include "menu/menu_pictures.h"

#include <algorithm>

#include "platform/backend.h"

namespace {
bool gOffThread = false;
}

void MenuPictures::SetDecodeOffThread(bool on) { gOffThread = on; }
bool MenuPictures::DecodeOffThread() { return gOffThread; }

// The latest store serves (engine().services()).
void MenuPictures::Awake() {
  services().Set<MenuPictures>(this);
  offThread_ = gOffThread;
}

void MenuPictures::Update() {
  ++frame_;
  MakeDecoded(kMadePerFrame);
  Trim();
}

// Four bytes a pixel for two screens: 1920 x 1080 gives 16,588,800 bytes. The 4 MB floor serves
// small screens and the time before the first Get has supplied the graphics.
std::size_t MenuPictures::Budget() const {
  const glm::ivec2 screen = graphics_ ? graphics_->OutputSize() : glm::ivec2(0);
  return std::max(std::size_t(4) << 20,
                  std::size_t(std::max(0, screen.x)) * std::size_t(std::max(0, screen.y)) * 4 * 2);
}

// The pictures drawn longest ago go first; none drawn this frame or the last.
void MenuPictures::Trim() {
  if (!graphics_ || bytes_ <= Budget()) return;
  std::vector<std::pair<uint64_t, std::string>> old;
  // At frame 10 a picture last used at 8 may go (9 < 10), one used at 9 stays. Placeholders are
  // skipped because the graphics own them. Paths are collected first, since erasing inside this
  // loop would invalidate its iterator.
  for (const auto& [path, slot] : entries_)
    if (!slot.pending && slot.owned && slot.lastUsed + 1 < frame_)
      old.emplace_back(slot.lastUsed, path);
  std::sort(old.begin(), old.end());
  const std::size_t budget = Budget();
  for (const auto& [used, path] : old) {
    if (bytes_ <= budget) break;
    Slot& slot = entries_[path];
    graphics_->DestroyTexture(slot.entry.picture);
    if (slot.entry.mask) graphics_->DestroyTexture(slot.entry.mask);
    bytes_ -= slot.bytes;
    entries_.erase(path);
  }
}

void MenuPictures::OnDestroy() {
  services().Remove<MenuPictures>(this);
  Stop();
  if (graphics_)
    for (auto& [path, slot] : entries_) {
      if (slot.owned && slot.entry.picture) graphics_->DestroyTexture(slot.entry.picture);
      if (slot.entry.mask) graphics_->DestroyTexture(slot.entry.mask);
    }
  entries_.clear();
  bytes_ = 0;
}

// The flag is set under the lock so the worker cannot miss it between its test and its sleep. The
// lock is released before the join because the worker needs it to leave; a decode under way
// finishes first.
void MenuPictures::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    asked_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

int MenuPictures::PendingCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](const auto& e) { return e.second.pending; }));
}

void MenuPictures::Make(const std::string& path, const std::string& file,
                        core::Result<platform::Image>& picture) {
  Slot& slot = entries_[path];
  slot.pending = false;
  if (!graphics_) return;
  if (!picture) {
    slot.entry.picture = graphics_->LoadTexture(file);  // the placeholder, and its log line
    return;
  }
  platform::Image& img = *picture;
  slot.entry.picture = graphics_->CreateTexture(img);
  slot.owned = true;
  // Whitens the pixels in place and keeps alpha, so the coloured texture has to be created before
  // this loop.
  for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4)
    img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
  slot.entry.mask = graphics_->CreateTexture(img);
  // Picture and mask both count: a 40,000-byte buffer adds 80,000.
  slot.bytes = img.rgba.size() * 2;
  bytes_ += slot.bytes;
}

// The reference holds until the entry is erased; adding other pictures does not move it. A failed
// picture keeps its entry too, so its file is not tried again on every draw.
const MenuPictures::Entry& MenuPictures::Get(platform::Graphics& graphics,
                                             const std::string& path) {
  graphics_ = &graphics;
  auto it = entries_.find(path);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.entry;
  }
  const std::string file =
      !path.empty() && path[0] == '/' ? path : platform::AssetsPath() + "/" + path;
  if (!offThread_) {
    auto picture = platform::LoadPng(file);
    Make(path, file, picture);
    Slot& made = entries_[path];
    made.lastUsed = frame_;
    return made.entry;
  }
  // The slot exists before the request is queued, so a second Get for the same path finds it and
  // does not queue it twice.
  Slot& slot = entries_[path];
  slot.pending = true;
  slot.lastUsed = frame_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    asked_.emplace_back(path, file);
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
  return slot.entry;
}

void MenuPictures::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !asked_.empty(); });
    if (stop_) return;
    auto [path, file] = std::move(asked_.front());
    asked_.pop_front();
    // Counted before the lock is released, so Finish never sees an empty queue while a picture is
    // still being decoded.
    ++decoding_;
    lock.unlock();
    core::Result<platform::Image> picture = platform::LoadPng(file);
    Decoded d{std::move(path), std::move(file), std::move(picture)};
    lock.lock();
    --decoding_;
    decoded_.push_back(std::move(d));
    done_.notify_all();
  }
}

// A negative `most` takes everything. With five ready and a limit of two, successive calls make 2,
// 2 and 1. Textures are made after the lock is released, so the worker is not held up.
int MenuPictures::MakeDecoded(int most) {
  std::vector<Decoded> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (decoded_.empty()) return 0;
    const std::size_t n = most < 0 ? decoded_.size() : std::min(decoded_.size(), std::size_t(most));
    ready.assign(std::make_move_iterator(decoded_.begin()),
                 std::make_move_iterator(decoded_.begin() + std::ptrdiff_t(n)));
    decoded_.erase(decoded_.begin(), decoded_.begin() + std::ptrdiff_t(n));
  }
  for (Decoded& d : ready) Make(d.path, d.file, d.picture);
  return static_cast<int>(ready.size());
}

void MenuPictures::Finish() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return asked_.empty() && decoding_ == 0; });
  }
  MakeDecoded(-1);
}
