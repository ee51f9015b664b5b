#pragma once
// A level's picture on a menu tile, in the form its stars earn: a silhouette while unplayed
// (the picture's shape in one flat colour), its outline at 1 star, the outline over the
// level's gradient at 2, the full picture at 3. Geometry and masks, so it stays sharp.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/graphic.h"

class TilePicture : public platform::ui::Graphic {
 public:
  enum class State : int { Outline = 0, OutlineGradient = 1, Full = 2, Silhouette = 3 };

  State state = State::Silhouette;
  std::string picture;  // picture file, relative to the assets folder
  // Tiles show the small baked preview of a level's picture, never the full one.
  void SetPreviewOf(const std::string& picturePath);
  // The level's anchors as fractions of the picture's side (centred, y up).
  std::shared_ptr<const std::vector<glm::vec2>> outline;
  platform::Color gradientStart{1, 1, 1, 1};
  platform::Color gradientEnd{1, 1, 1, 1};
  platform::Color silhouette{0.5f, 0.55f, 0.85f, 0.5f};
  platform::Color outlineColor{1, 1, 1, 0.9f};
  float outlineWidth = 5.0f;  // canvas units

  void Awake() override;
  void Draw(platform::ui::DrawContext& ctx) override;
  void ActivateState(State s) { state = s; }
  // The look `stars` earn: outline at 1, outline over the gradient at 2, full at 3; any other
  // count keeps the look it has.
  void ShowStars(int stars) {
    if (stars >= 1 && stars <= 3) ActivateState(static_cast<State>(stars - 1));
  }
  void SetColors(platform::Color start, platform::Color end) {
    gradientStart = start;
    gradientEnd = end;
  }
  // Anchors in level units and the picture's side in the same units (the level's scale x).
  void SetOutline(const std::vector<glm::vec2>* anchors, float pictureSide);

 private:
  void DrawMask(platform::ui::DrawContext& ctx, platform::TextureId tex,
                const platform::ui::Rect& r, platform::Color top, platform::Color bottom);
  void DrawOutline(platform::ui::DrawContext& ctx, const platform::ui::Rect& r);
};
