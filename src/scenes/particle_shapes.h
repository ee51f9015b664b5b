#pragma once
// The particles' shapes, drawn once per scene into small textures: soft-edged triangles for
// the background layers and the dot's trail, a round glow, streaks for the speed run and a
// four-pointed spark for the hit bursts.
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/render.h"

namespace scenes {

class ParticleShapes : public platform::Component {
 public:
  std::vector<platform::ParticleSystem*> Triangles;
  std::vector<platform::ParticleSystem*> Dots;

  void Awake() override;
  void OnDestroy() override;
  // Templates built before this component's creation call ask for the shapes early.
  platform::TextureId dot();
  platform::TextureId triangle();
  platform::TextureId streak();
  platform::TextureId spark();
  // A checkpoint zone, told apart by more than its colour: the inner one a filled disc with a
  // solid rim, the middle one a lighter disc with a dashed rim, the outer one the faintest
  // with a rim of dots. `kind` 0 outer, 1 middle, 2 inner.
  platform::TextureId zone(int kind);

 private:
  void Ensure();
  template <typename F>
  platform::TextureId Draw(F distance, float soft = 0.04f);
  // Alpha straight from a function over [-0.5, 0.5]^2.
  template <typename F>
  platform::TextureId Paint(int size, F alpha);

  platform::Graphics* graphics_ = nullptr;
  platform::TextureId triangle_ = 0, dot_ = 0, streak_ = 0, spark_ = 0;
  platform::TextureId zones_[3] = {0, 0, 0};
};

}  // namespace scenes
