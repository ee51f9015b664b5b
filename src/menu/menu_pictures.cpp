#include "menu/menu_pictures.h"

#include "platform/backend.h"
#include "platform/image.h"

// The latest store serves (engine().services()).
void MenuPictures::Awake() { services().Set<MenuPictures>(this); }

void MenuPictures::OnDestroy() {
  services().Remove<MenuPictures>(this);
  if (graphics_)
    for (auto& [path, e] : entries_) {
      // Pictures are shared through the graphics' own cache; only the masks are ours.
      if (e.mask) graphics_->DestroyTexture(e.mask);
    }
  entries_.clear();
}

const MenuPictures::Entry& MenuPictures::Get(platform::Graphics& graphics,
                                             const std::string& path) {
  graphics_ = &graphics;
  auto it = entries_.find(path);
  if (it != entries_.end()) return it->second;
  const std::string file =
      !path.empty() && path[0] == '/' ? path : platform::AssetsPath() + "/" + path;
  Entry e;
  e.picture = graphics.LoadTexture(file);
  if (auto png = platform::LoadPng(file)) {
    platform::Image& img = *png;
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4)
      img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
    e.mask = graphics.CreateTexture(img);
  }
  return entries_.emplace(path, e).first->second;
}
