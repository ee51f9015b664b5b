#include "camera/camera_movement.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "camera/cam_behaviour.h"
#include "levelplay/accessibility_settings.h"
#include "levelplay/appear_mode.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/level_random.h"
#include "levelplay/player_movement.h"
#include "levelplay/progress_control.h"
#include "platform/render/render_system.h"
#include "platform/services.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

namespace {
constexpr glm::quat kUpright{1, 0, 0, 0};
}

platform::Transform* CameraMovement::Moved() const {
  return CamTransform ? CamTransform : (Cam ? &Cam->transform() : nullptr);
}

void CameraMovement::InitilizeCamera(platform::SpriteRenderer* picture,
                                     platform::GradientSpriteEffect* effect) {
  Picture = picture;
  Effect = effect;
  if (Cam) MinCameraSize = Cam->orthographicSize;
}

void CameraMovement::SetMaxCameraSize(float size) {
  MaxCameraSize = size;
  if (Particle && MinCameraSize > 0)
    ParticleSize = Particle->transform().localScale() * (ParticleScale * size / MinCameraSize);
  if (MiniMap) {
    MiniMap->orthographicSize = MaxCameraSize;
    const glm::vec3 p = MiniMap->transform().position();
    MiniMap->transform().SetPosition(glm::vec3(0, MaxCameraSize * Shift, p.z));
    MiniMap->renderRequested = true;
  }
}

// --- the appear mode's end ------------------------------------------------------------------

void CameraMovement::SetAppearMode(AppearMode* appear) {
  Appear = appear;
  // Registered after this component was enabled (or again): follow the new one at once.
  if (isActiveAndEnabled()) Subscribe();
}

void CameraMovement::OnEnable() { Subscribe(); }
void CameraMovement::OnDisable() { Unsubscribe(); }

void CameraMovement::Subscribe() {
  if (listened_ && listened_.get() == Appear && appearListener_) return;
  Unsubscribe();
  if (!Appear) return;
  listened_ = Appear;
  appearListener_ = Appear->switchEnd.Add([this] { DelayAfterAppear(); });
}

void CameraMovement::Unsubscribe() {
  if (AppearMode* a = listened_.get(); a && appearListener_) a->switchEnd.Remove(appearListener_);
  listened_.reset();
  appearListener_ = 0;
}

void CameraMovement::DelayAfterAppear() {
  switchEnd.Raise();
  if (Particle) Particle->transform().SetLocalScale(ParticleSize);
  if (WinParticle) WinParticle->SetActive(true);
}

// --- the switch -----------------------------------------------------------------------------

void CameraMovement::SwitchToTopView() {
  const glm::vec3 from = PlayerMovement::GetPosition();
  StartSequence(
      SwitchCamera(from, glm::vec3(0, MaxCameraSize * Shift, 0), MinCameraSize, MaxCameraSize));
  StartSequence(ReturnToStartRotate());
}

void CameraMovement::SwitchToPlayerView() {
  const glm::vec3 to = PlayerMovement::GetPosition();
  StartSequence(
      SwitchCamera(glm::vec3(0, MaxCameraSize * Shift, 0), to, MaxCameraSize, MinCameraSize));
}

core::Sequence CameraMovement::SwitchCamera(glm::vec3 from, glm::vec3 to, float sizeFrom,
                                            float sizeTo) {
  Follow = false;
  if (NotTested::CamBehaviour* roll = NotTested::CamBehaviour::instance.get()) roll->StopRotate();
  if (UI) UI->SetActive(false);
  const float ratio = sizeFrom > 0 ? sizeTo / sizeFrom : 1.0f;
  if (Effects) Effects->transform().SetLocalScale(Effects->transform().localScale() * ratio);
  platform::Transform* cam = Moved();
  const float z = cam ? cam->position().z : 0.0f;
  const glm::vec3 startPoint(from.x, from.y, z), endPoint(to.x, to.y, z);

  glm::vec2 displayFrom{0.0f}, displayTo{0.0f};
  glm::vec3 displayScaleFrom{1.0f}, displayScaleTo{1.0f};
  if (MiniMapShift && MiniMapDisplay) {
    // Centre anchors, same place and size on screen: the display can then move to the middle.
    const glm::vec2 size = MiniMapDisplay->rect().size();
    const glm::vec2 before = MiniMapDisplay->localPivotPosition();
    MiniMapDisplay->anchorMin = MiniMapDisplay->anchorMax = glm::vec2(0.5f);
    MiniMapDisplay->sizeDelta = size;
    MiniMapDisplay->anchoredPosition += before - MiniMapDisplay->localPivotPosition();
  }
  if (MiniMapDisplay) {
    displayFrom = MiniMapDisplay->anchoredPosition;
    displayScaleFrom = MiniMapDisplay->transform().localScale();
  }
  if (MainCanvas) {
    displayTo = MainCanvas->anchoredPosition;
    displayScaleTo = MainCanvas->transform().localScale();
  }
  float widthFrom = 0, widthTo = 0;
  glm::vec3 linePosFrom{0.0f}, linePosTo{0.0f}, lineScaleFrom{1.0f};
  if (MiniMapLine) {
    widthFrom = MiniMapLine->startWidth;
    widthTo = widthFrom * ratio;
    MiniMapLine->transform().SetParent(nullptr, true);
    linePosFrom = linePosTo = MiniMapLine->transform().position();
    lineScaleFrom = MiniMapLine->transform().localScale();
    if (Appear)
      if (platform::Transform* outline = Appear->GetOutlineTransform())
        linePosTo = outline->position();
  }

  // The map's line flies in as the way run: the dot's own trail gives way to it.
  StartSequence(FadeWayTrail());
  co_await core::Wait::Seconds(DelayBetweenSwitch);
  float t = 0;
  while (t < 1) {
    t = std::min(1.0f, t + SwitchSpeed * static_cast<float>(time().deltaTime));
    if (cam) cam->SetPosition(glm::mix(startPoint, endPoint, t));
    if (Cam) Cam->orthographicSize = glm::mix(sizeFrom, sizeTo, t);
    if (MiniMapLine) {
      platform::Transform& lt = MiniMapLine->transform();
      lt.SetLocalScale(glm::mix(lineScaleFrom, glm::vec3(1.0f), t));
      lt.SetPosition(glm::mix(linePosFrom, linePosTo, t));
      MiniMapLine->startWidth = MiniMapLine->endWidth = glm::mix(widthFrom, widthTo, t);
      lt.SetLocalRotation(kUpright);
    }
    if (MiniMapShift && MiniMapDisplay) {
      MiniMapDisplay->anchoredPosition = glm::mix(displayFrom, displayTo, t);
      MiniMapDisplay->transform().SetLocalScale(glm::mix(displayScaleFrom, displayScaleTo, t) *
                                                MiniMapMovementCurve.Evaluate(t));
    }
    if (MiniMap) MiniMap->renderRequested = true;
    co_await core::Wait::Seconds(0.005);
  }

  // Without the mini-map's flight there is no pulse, but the picture is still revealed.
  if (MiniMapShift && MiniMapDisplay) {
    const glm::vec3 pulseFrom = MiniMapDisplay->transform().localScale();
    const glm::vec3 pulseTo = pulseFrom * 1.03f;
    co_await core::Wait::Seconds(DelayBetweenSwitch);
    // The pulse is left out for players who asked for less motion.
    for (int half = AccessibilitySettings::ReducedMotion(services()) ? 2 : 0; half < 2; ++half) {
      t = 0;
      while (t < 1) {
        t = std::min(1.0f, t + 8 * static_cast<float>(time().deltaTime));
        const float k = half == 0 ? t : 1 - t;
        MiniMapDisplay->transform().SetLocalScale(glm::mix(pulseFrom, pulseTo, k));
        co_await core::Wait::Seconds(time().deltaTime);
      }
    }
  }

  switchCam.Raise();
  StartSequence(PictureAppear());
  if (ScreenCam && cam) {
    ScreenCam->transform().SetPosition(cam->position());
    if (Cam) {
      ScreenCam->orthographicSize = Cam->orthographicSize;
      ScreenCam->backgroundColor = Cam->backgroundColor;
    }
  }
  if (GameTriangles) GameTriangles->SetActive(false);
  if (FinishTriangles) FinishTriangles->SetActive(true);
  // The landed line gives way to the picture's own outline in the same place, shown at once as
  // the pen's guide, so the polygon never leaves the screen.
  if (Appear) Appear->ShowGuide();
  StartSequence(HandOver());
}

glm::vec2 CameraMovement::Screen() const {
  if (ScreenPixels.x > 0 && ScreenPixels.y > 0) return ScreenPixels;
  if (auto* rs = const_cast<CameraMovement*>(this)->engine().GetSystem<platform::RenderSystem>())
    if (platform::Graphics* g = rs->graphics()) {
      const glm::ivec2 s = g->OutputSize();
      if (s.x > 0 && s.y > 0) return glm::vec2(s);
    }
  // Without graphics (the simulator) the screen is the one the HUD is laid out for.
  if (UI)
    if (auto* canvas = UI->GetComponent<platform::ui::Canvas>()) return canvas->screenSize();
  return {1080.0f, 1920.0f};
}

glm::vec2 CameraMovement::FramedPose() const {
  const glm::vec2 screen = Screen();
  const float aspect = screen.x / screen.y;
  glm::vec2 picture{1.0f};
  glm::vec2 centre{0.0f};
  if (Picture) {
    glm::vec2 local =
        Picture->size.x > 0 && Picture->size.y > 0 ? Picture->size : Picture->LocalSize();
    const glm::vec3 scale = Picture->transform().lossyScale();
    picture = local * glm::vec2(scale);
    centre = glm::vec2(Picture->transform().position());
  }
  // The picture fits the part above the room, with a margin on every side.
  const float heightShare = 1.0f - WindowRoom - 2 * WindowMargin;
  const float widthShare = 1.0f - 2 * WindowMargin;
  const float size =
      std::max({picture.y / (2 * heightShare), picture.x / (2 * widthShare * aspect), 1e-3f});
  // Its middle sits in the middle of that part.
  const float middle =
      1.0f - WindowMargin - heightShare * 0.5f;  // share of the height from the bottom
  return {centre.y - (middle - 0.5f) * 2 * size, size};
}

core::Sequence CameraMovement::FadeWayTrail() {
  if (!WayTrail) co_return;
  // The trail and the glow under it.
  std::vector<platform::TrailRenderer*> trails =
      WayTrail->gameObject()->GetComponentsInChildren<platform::TrailRenderer>(true);
  std::vector<std::pair<float, float>> alpha;
  for (platform::TrailRenderer* tr : trails) alpha.emplace_back(tr->startColor.a, tr->endColor.a);
  float t = 0;
  while (t < 1) {
    co_await core::Wait::Frame();
    t = WayTrailFade > 0 ? std::min(1.0f, t + static_cast<float>(time().deltaTime) / WayTrailFade)
                         : 1.0f;
    for (std::size_t i = 0; i < trails.size(); ++i) {
      trails[i]->startColor.a = alpha[i].first * (1 - t);
      trails[i]->endColor.a = alpha[i].second * (1 - t);
    }
  }
}

core::Sequence CameraMovement::HandOver() {
  if (MiniMapRaw) {
    const float from = MiniMapRaw->color.a;
    float t = 0;
    while (t < 1) {
      co_await core::Wait::Realtime(time().unscaledDeltaTime);
      t = MiniMapFade > 0
              ? std::min(1.0f, t + static_cast<float>(time().unscaledDeltaTime) / MiniMapFade)
              : 1.0f;
      MiniMapRaw->color.a = from * (1 - t);
    }
  }
  // The mini-map sits still on the screen: the camera moves only once it has faded, or the
  // two polygons would part.
  if (WindowRoom > 0) StartSequence(MakeRoomForWindow());
}

core::Sequence CameraMovement::MakeRoomForWindow() {
  platform::Transform* cam = Moved();
  if (!cam || !Cam) co_return;
  const glm::vec2 pose = FramedPose();
  const glm::vec3 from = cam->position();
  const glm::vec3 to(Picture ? Picture->transform().position().x : from.x, pose.x, from.z);
  const float sizeFrom = Cam->orthographicSize;
  float t = 0;
  while (t < 1) {
    co_await core::Wait::Realtime(time().unscaledDeltaTime);
    t = FrameTime > 0 ? std::min(1.0f, t + static_cast<float>(time().unscaledDeltaTime) / FrameTime)
                      : 1.0f;
    const float k = t * t * (3 - 2 * t);
    cam->SetPosition(glm::mix(from, to, k));
    Cam->orthographicSize = glm::mix(sizeFrom, pose.y, k);
  }
  // Shares and screenshots take the framed view.
  if (ScreenCam) {
    ScreenCam->transform().SetPosition(cam->position());
    ScreenCam->orthographicSize = Cam->orthographicSize;
  }
}

core::Sequence CameraMovement::ReturnToStartRotate() {
  if (NotTested::CamBehaviour* roll = NotTested::CamBehaviour::instance.get())
    roll->StopAllSequences();
  platform::Transform* cam = Moved();
  if (!cam) co_return;
  const glm::quat from = Cam ? Cam->transform().localRotation() : cam->localRotation();
  float t = 0;
  while (true) {
    cam->SetLocalRotation(glm::normalize(glm::lerp(from, kUpright, t)));
    if (t >= 1) break;
    t = std::min(1.0f, t + SpeedCam * static_cast<float>(time().deltaTime));
    co_await core::Wait::Seconds(time().deltaTime);
  }
  RotateC = 0;
}

core::Sequence CameraMovement::PictureAppear() {
  for (platform::GameObject* o : PlayersObjects)
    if (o) o->SetActive(false);
  co_await core::Wait::Seconds(DelayBetweenAppear);
  GameSheduler* g = GameSheduler::instance.get();
  ProgressControl* progress = g ? g->GetComponent<ProgressControl>() : nullptr;
  const int stars = progress ? progress->GetStarForLevel() : 0;
  if (Appear)
    Appear->Appear(stars - 1);
  else
    DelayAfterAppear();  // nothing to reveal: the win goes on
  co_await core::Wait::Seconds(DelayBetweenWin);
}

// --- the optional tilt ----------------------------------------------------------------------

void CameraMovement::Rotate() {
  if (!Rotation || RotateC) return;
  RotateC = StartSequence(Tilt());
}

core::Sequence CameraMovement::Tilt() {
  platform::Transform* cam = Moved();
  if (!cam) {
    RotateC = 0;
    co_return;
  }
  const glm::quat from = cam->localRotation();
  const bool negative = std::uniform_int_distribution<int>(0, 1)(LevelRandom::Engine()) == 1;
  const glm::quat to =
      from * glm::angleAxis(glm::radians(negative ? -CamAngle : CamAngle), glm::vec3(0, 0, 1));
  float t = 0;
  while (true) {
    cam->SetLocalRotation(glm::normalize(glm::lerp(from, to, CameraMovementCurve.Evaluate(t))));
    if (t >= 1) break;
    t = std::min(1.0f, t + SpeedCam * static_cast<float>(time().fixedDeltaTime));
    co_await core::Wait::Seconds(time().fixedDeltaTime);
  }
  co_await core::Wait::Seconds(CamDelay);
  RotateC = 0;
}

// --- the run view ---------------------------------------------------------------------------

void CameraMovement::LateUpdate() {
  if (!Follow || !PlayerMovement::instance) return;
  platform::Transform* t = Moved();
  if (!t) return;
  const glm::vec3 dot = PlayerMovement::GetPosition();
  if ((LeadAhead > 0 || HudTop > 0) && Cam) {
    const glm::vec2 target = LeadTarget(glm::vec2(dot));
    // A faster dot turns sooner: the view keeps up with it (a speed run's legs last half as long).
    const float pace = LeadEaseSpeed > 0
                           ? std::max(1.0f, PlayerMovement::instance->GetSpeed() / LeadEaseSpeed)
                           : 1.0f;
    const float k = 1.0f - std::exp(-LeadEase * pace * static_cast<float>(time().deltaTime));
    lead_ = glm::mix(lead_, target, k);
  }
  t->SetPosition(glm::vec3(dot.x + lead_.x, dot.y + lead_.y, t->position().z));
}

glm::vec2 CameraMovement::LeadTarget(glm::vec2 dot) const {
  const float h = Cam->orthographicSize;
  if (HudTop <= 0) {
    const glm::vec3 d = PlayerMovement::instance->Direction;
    if (glm::dot(glm::vec2(d), glm::vec2(d)) <= 1e-8f) return glm::vec2(0.0f);
    return glm::normalize(glm::vec2(d)) * (LeadAhead * h);
  }
  // In the view's own axes, so a rolled camera keeps the HUD's band clear too.
  const float roll = glm::radians(Cam->transform().eulerZ());
  const glm::vec2 right(std::cos(roll), std::sin(roll)), up(-right.y, right.x);
  const glm::vec2 screen = Screen();
  const float w = h * screen.x / std::max(1.0f, screen.y);
  const glm::vec2 next(PlayerMovement::GetDestinationPoint());
  glm::vec2 aim = next - dot;
  // Nearing the turn, the view swings on towards the leg after it, so the turn does not jerk it.
  const float nearing = std::clamp(1.0f - glm::length(aim) / h, 0.0f, 1.0f);
  aim += (glm::vec2(PlayerMovement::instance->AnchorAfterNext()) - next) * nearing;
  // The middle of the dot and where it aims goes to the middle of the clear part.
  glm::vec2 lead(glm::dot(aim, right) * 0.5f, glm::dot(aim, up) * 0.5f + (HudTop - HudBottom) * h);
  const float m = LeadMargin * h;
  lead.x = std::clamp(lead.x, -std::max(0.0f, w - m), std::max(0.0f, w - m));
  // The dot stays clear of the bottom edge and of the HUD's band.
  // Towards the top the dot keeps a checkpoint's room too: it turns on one, whose hit plays there.
  const float lowest = -std::max(0.0f, h - 2 * HudTop * h - m - CheckpointRoom),
              highest = std::max(0.0f, h - 2 * HudBottom * h - m);
  lead.y = std::clamp(lead.y, lowest, highest);
  // The checkpoint ahead stays out of the HUD's bands (a sharp turn's swing would push it up
  // under the score or the map), as far as the dot allows.
  const float clearTop = h - 2 * HudTop * h - CheckpointRoom;
  const float clearBottom = -h + 2 * HudBottom * h + CheckpointRoom;
  const float nextUp = glm::dot(next - dot, up);
  if (nextUp - lead.y > clearTop) lead.y = std::min(highest, nextUp - clearTop);
  if (nextUp - lead.y < clearBottom) lead.y = std::max(lowest, nextUp - clearBottom);
  const float nextAcross = glm::dot(next - dot, right), side = w - CheckpointRoom;
  if (std::abs(nextAcross - lead.x) > side)
    lead.x = std::clamp(nextAcross - std::copysign(side, nextAcross - lead.x),
                        -std::max(0.0f, w - m), std::max(0.0f, w - m));
  // The checkpoint after it too, when the view can take it out of the band by moving on.
  const float afterY =
      glm::dot(glm::vec2(PlayerMovement::instance->AnchorAfterNext()) - dot, up) - lead.y;
  const float shift = afterY - clearTop;
  if (shift > 0 && shift <= highest - lead.y && nextUp - lead.y - shift >= clearBottom)
    lead.y += shift;
  return right * lead.x + up * lead.y;
}
