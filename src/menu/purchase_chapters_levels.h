#pragma once
// The extra packs' own list: one chapter per pack, each its pack's levels on a path of their
// own, one chapter shown at a time, switched with the arrows or the chapter dots.
#include "menu/chapters_control.h"

namespace platform::ui {
class RectTransform;
}

class PurchaseChaptersLevels : public ChaptersControl {
 public:
  platform::ui::RectTransform* ScrollsParent = nullptr;
  // The shown pack's title (its text key is the pack's name).
  platform::ui::Text* PackTitle = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void ShowChapter(int chapter);
  void Next() { ShowChapter(CurrentChapter + 1); }
  void Previous() { ShowChapter(CurrentChapter - 1); }
};
