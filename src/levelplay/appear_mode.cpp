/*
 * Plays the picture's reveal as a sequence: it picks the renderers for the mode, optionally draws
 * the outline with a moving pen, fades the picture in, raises the end event and, for the full
 * picture, fades the outline out. A new reveal stops the running one and drops its pen. The
 * gradient mode swaps the sprite for a white silhouette, built on first need and kept until the
 * component is destroyed.
 */
#include "levelplay/appear_mode.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "levelplay/game_sheduler.h"
#include "platform/backend.h"
#include "platform/image.h"
#include "platform/transform.h"

void AppearMode::OnEnable() {
  if (GameSheduler* g = GameSheduler::instance.get()) g->SetAppearMode(this);
  if (OutlineS) {
    OutlineS->startColor.a = 0;
    OutlineS->endColor.a = 0;
  }
  if (Gradient) {
    const LevelParams& level = GameSheduler::CurrentLevelParams;
    Gradient->topLeft = Gradient->topRight = level.StartColor;
    Gradient->bottomLeft = Gradient->bottomRight = level.EndColor;
  }
  // The outline stays hidden until ShowGuide or Appear enables it.
  if (OutlineS) OutlineS->SetEnabled(false);
}

void AppearMode::OnDisable() { DropPen(); }

void AppearMode::OnDestroy() {
  if (!silhouette_) return;
  if (auto* rs = engine().GetSystem<platform::RenderSystem>())
    if (platform::Graphics* g = rs->graphics()) g->DestroyTexture(silhouette_);
  silhouette_ = 0;
}

void AppearMode::ShowSilhouette(bool on) {
  if (!SpriteRenderer) return;
  if (!silhouetteTried_) {
    // Set before loading, so a failed load isn't tried again. The sprite is captured in the same
    // step, before any swap, so that the real picture can be put back later.
    silhouetteTried_ = true;
    picture_ = SpriteRenderer->sprite;
    auto* rs = engine().GetSystem<platform::RenderSystem>();
    platform::Graphics* g = rs ? rs->graphics() : nullptr;
    if (g && !picture_.path.empty()) {
      const std::string path =
          picture_.path[0] == '/' ? picture_.path : platform::AssetsPath() + "/" + picture_.path;
      if (auto img = platform::LoadPng(path)) {
        // White where the picture is, its own alpha: the gradient's colours multiply in as they
        // are.
        platform::Image& im = *img;
        for (std::size_t i = 0; i + 3 < im.rgba.size(); i += 4)
          im.rgba[i] = im.rgba[i + 1] = im.rgba[i + 2] = 255;
        silhouette_ = g->CreateTexture(im.width, im.height, im.rgba.data());
      }
    }
  }
  // Without a silhouette the sprite is left as it is, and the gradient reveal uses the picture
  // itself.
  if (!silhouette_) return;
  platform::Sprite s = picture_;
  if (on) {
    s.texture = silhouette_;
    s.path.clear();
  }
  SpriteRenderer->sprite = s;
}

void AppearMode::DropPen() {
  if (platform::GameObject* pen = pen_.get()) engine().DestroyImmediate(pen);
  pen_.reset();
}

void AppearMode::ShowGuide() {
  // An outline with no points stays as it is.
  if (!OutlineS || OutlineS->positionCount() == 0) return;
  OutlineS->startColor.a = GuideAlpha;
  OutlineS->endColor.a = GuideAlpha;
  OutlineS->SetEnabled(true);
}

void AppearMode::Appear(int Mode) {
  lastMode_ = Mode;
  // A stopped sequence never reaches its own DropPen, so the old pen has to go here.
  DropPen();
  if (OutlineS) OutlineS->SetEnabled(true);
  // A new reveal (an added star) replaces one still running: one end for one reveal.
  StopSequence(reveal_);
  reveal_ = StartSequence(Reveal(Mode));
}

core::Sequence AppearMode::Reveal(int mode) {
  const bool full = mode == static_cast<int>(AppearModeList::Full);
  const bool gradient = mode == static_cast<int>(AppearModeList::Gradient);
  const bool outline = mode == static_cast<int>(AppearModeList::Outline);
  if (full || gradient || outline) {
    if (SpriteRenderer) SpriteRenderer->SetEnabled(!outline);
    if (Gradient) Gradient->SetEnabled(gradient);
    // Passing false also restores the real picture when a full reveal follows a gradient one.
    ShowSilhouette(gradient);
  }
  if (SpriteRenderer) SpriteRenderer->color.a = 0;
  if (Gradient) Gradient->Alpha = 0;
  if (OutlineS) {
    OutlineS->startColor.a = 1;
    OutlineS->endColor.a = 1;
  }
  if (!SkipDrawAnimation && OutlineS && OutlineS->positionCount() > 0) {
    // Draw the outline with a pen that leaves a trail over the faint guide, then show the real
    // outline whole.
    std::vector<glm::vec3> points;
    for (const glm::vec3& p : OutlineS->positions())
      points.push_back(OutlineS->useWorldSpace ? p : OutlineS->transform().TransformPoint(p));
    // Scaled by the point count so the whole outline takes about 1 / DrawSpeed seconds: with 4
    // points and DrawSpeed 1, speed is 4 and each side lasts 0.25 s. A side takes at least one
    // frame.
    const float speed = DrawSpeed * static_cast<float>(points.size());
    platform::GameObject* pen = engine().CreateObject("Draw Outlines Obj");
    pen_ = pen;
    pen->transform().SetPosition(points.front());
    auto* trail = pen->AddComponent<platform::TrailRenderer>();
    trail->material = OutlineS->material;
    trail->sortingLayer = OutlineS->sortingLayer;
    trail->sortingOrder = OutlineS->sortingOrder;
    trail->layer = OutlineS->layer;
    trail->startWidth = OutlineS->startWidth * OutlineS->widthMultiplier;
    trail->endWidth = OutlineS->endWidth * OutlineS->widthMultiplier;
    // The trail must not expire while the pen is still going round.
    trail->time = std::numeric_limits<float>::infinity();
    trail->startColor = OutlineS->startColor;
    trail->endColor = OutlineS->endColor.WithAlpha(0);
    trail->minVertexDistance = 0.01f;
    // Dimmed only after the trail has copied the colours; the other way round, the trail would be
    // as faint as the guide.
    OutlineS->startColor.a = GuideAlpha;
    OutlineS->endColor.a = GuideAlpha;
    for (std::size_t i = 1; i <= points.size(); ++i) {
      const glm::vec3 target = points[i % points.size()];  // the last step closes the outline
      float T = 0;
      while (T < 1) {
        co_await core::Wait::Realtime(time().unscaledDeltaTime);
        T = std::min(T + speed * static_cast<float>(time().unscaledDeltaTime), 1.0f);
        // Mixes from the pen's current position, so T is the share of the remaining way. T is
        // capped at 1, which puts the pen on the target at the end of each step.
        pen->transform().SetPosition(glm::mix(pen->transform().position(), target, T));
      }
    }
    DropPen();
    OutlineS->startColor.a = 1;
    OutlineS->endColor.a = 1;
  }
  float t = 0;
  // Runs in outline mode too, where no alpha changes, so the end event comes after the same delay.
  while (t < 1) {
    co_await core::Wait::Realtime(time().unscaledDeltaTime);
    t = std::min(1.0f, t + SwitchSpeed * static_cast<float>(time().unscaledDeltaTime));
    if ((full || gradient) && SpriteRenderer) SpriteRenderer->color.a = t;
    if (gradient && Gradient) Gradient->Alpha = t;
  }
  // Raised before the outline fades, so listeners don't wait for that last part.
  switchEnd.Raise();
  // Once the whole picture has come, its outline has done its work and fades away; the outline
  // stays where it is the look itself (one and two stars).
  if (full && OutlineS && SwitchSpeed > 0) {
    t = 0;
    while (t < 1) {
      co_await core::Wait::Realtime(time().unscaledDeltaTime);
      t = std::min(1.0f, t + SwitchSpeed * static_cast<float>(time().unscaledDeltaTime));
      OutlineS->startColor.a = OutlineS->endColor.a = 1 - t;
    }
  }
  reveal_ = 0;
}
