#pragma once
// Reveals the finished picture in one of three ways chosen by the stars of the run: its outline,
// the outline with the picture in the level's two gradient colours, or the full picture. It
// registers with the level controller whenever it is enabled. The reveal runs on real time: the
// win window freezes game time while a later reveal (an added star) plays.
#include "core/callback_list.h"
#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/render.h"

class AppearMode : public platform::Component {
 public:
  enum class AppearModeList : int { Outline = 0, Gradient = 1, Full = 2 };

  platform::LineRenderer* OutlineS = nullptr;
  platform::GradientSpriteEffect* Gradient = nullptr;
  platform::SpriteRenderer* SpriteRenderer = nullptr;
  float SwitchSpeed = 1;  // the fade-in lasts 1 / SwitchSpeed seconds
  float DrawSpeed = 1;    // outline lengths per second
  bool SkipDrawAnimation = true;
  // The outline's alpha while the pen draws over it: the landed polygon stays as a faint guide
  // rather than vanishing until the pen is round.
  float GuideAlpha = 0.3f;
  core::Event switchEnd;  // the reveal has ended

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A value outside the list keeps what is shown and still fades and ends.
  void Appear(int Mode);
  void Appear(AppearModeList Mode) { Appear(static_cast<int>(Mode)); }
  // Shows the outline as the guide now, ahead of the reveal: the camera hands the landed
  // mini-map line over to it.
  void ShowGuide();
  platform::Transform* GetOutlineTransform() const {
    return OutlineS ? &OutlineS->transform() : nullptr;
  }
  int LastMode() const { return lastMode_; }

 private:
  core::Sequence Reveal(int mode);
  void DropPen();
  // The two-colour reveal paints the picture's silhouette with the gradient: the picture's own
  // colours would otherwise show through the tint and the reveal would look like the full one.
  void ShowSilhouette(bool on);
  platform::Sprite picture_;  // the picture as the level set it
  platform::TextureId silhouette_ = 0;
  bool silhouetteTried_ = false;
  platform::Ref<platform::GameObject> pen_;  // the outline drawing, while it runs
  core::SequenceId reveal_ = 0;
  int lastMode_ = -1;
};
