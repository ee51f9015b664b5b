#pragma once
// The extra packs' own list: one chapter per pack, each its pack's levels on a path of their
// own, one chapter shown at a time, switched with the arrows or the chapter dots.
#include "menu/chapters_control.h"

namespace platform::ui {
class Image;
class RectTransform;
class Text;
}  // namespace platform::ui

class PurchaseChaptersLevels : public ChaptersControl {
 public:
  platform::ui::RectTransform* ScrollsParent = nullptr;
  // The shown pack's title (its text key is the pack's name).
  platform::ui::Text* PackTitle = nullptr;
  // How many of the shown pack's levels have stars ("3/10"), and the pack's header picture
  // (its `headerPicture`, else its first level's picture).
  platform::ui::Text* PackProgress = nullptr;
  platform::ui::Image* PackArt = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void ShowChapter(int chapter);
  void Next() { ShowChapter(CurrentChapter + 1); }
  void Previous() { ShowChapter(CurrentChapter - 1); }
  // "3/10": levels of `pack` with stars over its levels.
  static std::string Progress(const PurchaseLevel& pack);
};
