#pragma once
// The menu's own picture store: level pictures and their silhouettes (the picture's shape in
// white, tinted when drawn), loaded the first time a tile near the screen draws them and freed
// with the menu scene. Tiles far off screen are never drawn, so their pictures never load.
//
// Decoding a picture takes longer than a frame has, so the game's window decodes them on a
// worker thread: a tile shows its plate without the picture until it is ready, and the frame
// after that it shows it. Shots, the simulator and tests decode at once on the frame thread
// (the default), so what a frame shows never depends on a thread's timing.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/image.h"

class MenuPictures : public platform::Component {
 public:
  struct Entry {
    platform::TextureId picture = 0;
    platform::TextureId mask = 0;
  };

  // For the stores made after the call.
  static void SetDecodeOffThread(bool on);
  static bool DecodeOffThread();
  // Pictures turned into textures per frame at most, off the frame thread: each costs a
  // fraction of a millisecond, and a quick drag brings a dozen tiles at once.
  static constexpr int kMadePerFrame = 2;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // `path` is relative to the assets folder. A missing file gives the graphics' placeholder
  // for the picture and no mask (one log line, from the graphics). Off the frame thread, an
  // empty entry until the picture is ready.
  const Entry& Get(platform::Graphics& graphics, const std::string& path);
  // Waits for every picture asked for and makes its textures (a shot of what a player sees
  // once the pictures are in).
  void Finish();
  int LoadedCount() const { return static_cast<int>(entries_.size()) - PendingCount(); }
  int PendingCount() const;
  // Bytes of the pictures' pixels held (the textures' copies, the renderer's own not counted),
  // and what they may hold before the pictures not drawn lately go: two screens' worth, from
  // the screen's size (a screenful of tiles needs far less).
  std::size_t Bytes() const { return bytes_; }
  std::size_t Budget() const;

 private:
  struct Slot {
    Entry entry;
    bool pending = false;
    bool owned = false;  // the placeholder of a missing picture is the graphics' own
    uint64_t lastUsed = 0;
    std::size_t bytes = 0;
  };
  struct Decoded {
    std::string path, file;
    core::Result<platform::Image> picture = core::Fail("not decoded");
  };
  void Make(const std::string& path, const std::string& file,
            core::Result<platform::Image>& picture);
  void Work();
  void Stop();
  int MakeDecoded(int most);
  void Trim();

  platform::Graphics* graphics_ = nullptr;
  std::unordered_map<std::string, Slot> entries_;
  std::size_t bytes_ = 0;
  uint64_t frame_ = 0;
  bool offThread_ = false;
  // The worker's side.
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::pair<std::string, std::string>> asked_;  // (path, file)
  std::vector<Decoded> decoded_;
  int decoding_ = 0;
  bool stop_ = false;
};
