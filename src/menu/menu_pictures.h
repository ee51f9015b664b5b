#pragma once
// The menu's own picture store: level pictures and their silhouettes (the picture's shape in
// white, tinted when drawn), loaded the first time a tile near the screen draws them and freed
// with the menu scene. Tiles far off screen are never drawn, so their pictures never load.
#include <string>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/graphics.h"

class MenuPictures : public platform::Component {
 public:
  struct Entry {
    platform::TextureId picture = 0;
    platform::TextureId mask = 0;
  };

  void Awake() override;
  void OnDestroy() override;

  // `path` is relative to the assets folder. A missing file gives the graphics' placeholder
  // for the picture and no mask (one log line, from the graphics).
  const Entry& Get(platform::Graphics& graphics, const std::string& path);
  int LoadedCount() const { return static_cast<int>(entries_.size()); }

 private:
  platform::Graphics* graphics_ = nullptr;
  std::unordered_map<std::string, Entry> entries_;
};
