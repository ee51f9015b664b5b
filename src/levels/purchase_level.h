#pragma once
// One extra pack: its name (also the text key of its title), where it sits in the main curve,
// its pictures and its levels. A value record.
#include <string>
#include <vector>

#include "levels/level_params.h"
#include "platform/render.h"

struct PurchaseLevel {
  std::string BlockName;
  platform::Sprite PackPreview;
  // The picture at the head of the pack's page (drawn there in the pack's colours).
  platform::Sprite HeaderPicture;
  // The pack's levels stand right before the main level with this index.
  int StartPosition = 0;
  platform::Sprite ActiveStar, DisabledStar;
  platform::Sprite ActiveFrame, DisabledFrame;
  std::vector<LevelParams> Levels;
};
