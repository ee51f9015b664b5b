#pragma once
// Paints the level scene in one of its colour schemes, once, when it is created: the authored
// choice or one picked at random. Elements that are absent are skipped.
#include <optional>
#include <vector>

#include "platform/engine.h"
#include "platform/gradient.h"
#include "platform/render.h"

namespace platform::ui {
class Image;
}
class BackgroundColorChange;

class ColorSchemeControl : public platform::Component {
 public:
  enum class ColorType : int { Violet = 0, Pink = 1, Blue = 2, Red = 3, DarkBlue = 4 };

  // One scheme.
  struct ColorStruct {
    ColorType name = ColorType::Violet;
    platform::Color Background, FollowTrail, Out, SecondaryLine, PrimaryLine, ParticleTrail,
        SecondaryTrail, PrimaryTrail, BottomSprite, BottomCheckpoint, MiddleCheckpoint,
        TopCheckpoint, WaveColor, DesintegrationColor, FinishCircleColor, PlayerWave;
    platform::Material Triangle1;
    platform::Gradient Triangle2, Triangle3;
    // The two ends of the background's slow colour cycle; without them it keeps its own.
    std::optional<platform::Gradient> BackgroundStart, BackgroundEnd;
  };

  // The scene's coloured elements. A "material" element lists the renderers drawn with it.
  struct ComponentStruct {
    platform::Camera* Background = nullptr;
    std::vector<platform::Renderer*> FollowTrail;
    std::vector<platform::Renderer*> Out;
    platform::LineRenderer* SecondaryLine = nullptr;
    platform::LineRenderer* PrimaryLine = nullptr;
    platform::SpriteRenderer* PrimaryLineEnd = nullptr;
    platform::ParticleSystem* ParticleTrail = nullptr;
    std::vector<platform::Renderer*> SecondaryTrail;
    platform::TrailRenderer* PrimaryTrail = nullptr;
    platform::SpriteRenderer* BottomSprite = nullptr;
    std::vector<platform::Renderer*> MiddleCheckpoint;
    platform::GradientSpriteEffect* _DesintegrationFX = nullptr;
    platform::SpriteRenderer* FinishCircle = nullptr;
    platform::ParticleSystem* FinishSystem = nullptr;
    platform::ParticleSystem* Triangle1 = nullptr;
    platform::ParticleSystem* Triangle2 = nullptr;
    platform::ParticleSystem* Triangle3 = nullptr;
    platform::ParticleSystem* TriangleFinish1 = nullptr;
    platform::ParticleSystem* TriangleFinish2 = nullptr;
    platform::ParticleSystem* TriangleFinish3 = nullptr;
    std::vector<platform::ParticleSystem*> Combos;
    platform::ui::Image* Frame = nullptr;
    platform::SpriteRenderer* PlayerWave = nullptr;
    BackgroundColorChange* BackgroundCycle = nullptr;
  };

  std::vector<ColorStruct> Colors;
  ComponentStruct Components;
  bool RandomColor = false;
  ColorType Color = ColorType::Violet;

  // Handed over by the level builder before this component is created.
  void SetLineComponents(platform::LineRenderer* primary, platform::LineRenderer* secondary);
  void SetFinish(platform::SpriteRenderer* finishCircle);
  void SetAppear(platform::GradientSpriteEffect* appear);

  void Awake() override;
  // Applies every entry named `type`, in list order; nothing when there is none.
  void SetColor(ColorType type);

 private:
  void Apply(const ColorStruct& c);
};
