#pragma once
// The look of one tile as the list scrolls: its highlighted or normal frame and alpha, and
// the idle effect shown after the tile has stayed highlighted a few seconds (real time).
#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace platform::ui {
class Image;
}

class ScrollEffect : public platform::Component {
 public:
  platform::GameObject* ParticleIdle = nullptr;
  platform::ui::Image* Hex = nullptr;
  platform::Sprite Active, Disabled;
  float InactiveAlpha = 0.7f;
  float DelayIdle = 5;
  bool withoutColorChange = false;
  core::SequenceId Wait = 0;
  // Where the tile's centre sits in its list's content (canvas units, from the content's
  // bottom), set by the curve builder: the list finds the tiles near the screen from it.
  float contentY = 0;

  void SetFrameSprites(const platform::Sprite& active, const platform::Sprite& disabled);
  void ActiveHexSprite();
  void DisableHexSprite();
  void ActiveHexAlpha();
  void DisableHexAlpha();
  void OnDisable() override;
};
