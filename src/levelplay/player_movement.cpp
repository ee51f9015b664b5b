/*
 * Moves the dot along its legs, scores taps and drives the effects that follow them. InitPlayer
 * loads the anchors and calls DefineNextStep, which sets PreviousPoint, NextPoint and Direction;
 * Update then moves the dot along Direction each frame and does not stop it at the anchor. Tap
 * goes through TapLogic, which turns the dot, reports the score and feeds the zone to the effect
 * stage. CurrentZone and WavePos arrive through static setters on `instance`, and ResetTapCounter
 * has to run between checkpoints, or the next tap counts as a second one and loses the run.
 */
#include "levelplay/player_movement.h"

#include <algorithm>
#include <cmath>

#include "core/mathc.h"
#include "core/trace.h"
#include "economy/currency_manager.h"
#include "levelplay/accessibility_settings.h"
#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "levelplay/boost_control.h"
#include "levelplay/combo_particle_controller.h"
#include "levelplay/followers_crossed.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/hit_answer.h"
#include "levelplay/level_random.h"
#include "levelplay/miss_answer.h"
#include "levelplay/player_visual.h"
#include "levelplay/progress_control.h"
#include "levelplay/ring_particle_controller.h"
#include "levelplay/wave.h"
#include "levelplay/zone_control.h"
#include "levels/game_config.h"
#include "minimap/mini_map_controller.h"
#include "minimap/mini_map_player_object.h"
#include "minimap/minimap_logic.h"
#include "platform/physics2d.h"
#include "platform/services.h"
#include "platform/transform.h"

platform::Ref<PlayerMovement> PlayerMovement::instance;

core::Event& PlayerMovement::playerBeginMove() {
  static core::Event e;
  return e;
}

core::Event& PlayerMovement::playerStopped() {
  static core::Event e;
  return e;
}

void PlayerMovement::Awake() {
  instance = this;
  // Speed and the curves are copied into the underscored working values, which the setters change,
  // so the configured ones stay as they were.
  _Speed = Speed;
  _AccelerateCurve = AccelerateCurve;
  _DecelerateCurve = DecelerateCurve;
  // Stopped directly, because StopCombos returns at once while isComobosActivated is false.
  for (auto* c : Combos)
    if (c) c->Stop();
  isComobosActivated = false;
  MeasureWay();
}

// The engine may run the dot's creation before the controller has handed it the curve (a
// template instantiated inside a creation call runs every creation call still pending), so
// InitPlayer measures again once the anchors are there.
void PlayerMovement::MeasureWay() {
  // Starts from zero since this runs more than once. The loop is closed, the last anchor joining
  // the first, and z is ignored: anchors (0,0), (3,0) and (3,4) give 3 + 4 + 5 = 12.
  MaxWayLength = 0;
  const int n = static_cast<int>(Points.size());
  for (int i = 0; i < n; ++i) {
    const glm::vec3 a = AnchorPosition(i), b = AnchorPosition(core::Mathc::ClosedClamp(i + 1, n));
    MaxWayLength += glm::length(glm::vec2(b - a));
  }
  if (Progress) Progress->SetMaxWayProgress(MaxWayLength);
}

void PlayerMovement::OnEnable() {
  // PlayerDeath::SlowMotion takes both its step and its wait from fixedDeltaTime, so a change here
  // also alters how finely the slow motion runs.
  engine().time().fixedDeltaTime = 0.005;
  isTapUnavailable = false;
  if (PlayerSpriteStructure) PlayerSpriteStructure->SetEnabled(true);
  if (core::Trace::Enabled()) core::Trace::Emit("dot_moving", {{"moving", true}});
  playerBeginMove().Raise();
}

void PlayerMovement::OnDisable() {
  if (PlayerSpriteStructure) PlayerSpriteStructure->SetEnabled(false);
  if (core::Trace::Enabled()) core::Trace::Emit("dot_moving", {{"moving", false}});
  playerStopped().Raise();
}

void PlayerMovement::Update() {
  platform::Transform& t = transform();
  // Direction is a unit vector or zero, so _Speed is in world units per second: at speed 2 a 0.016
  // s frame moves the dot 0.032.
  t.SetPosition(t.position() + Direction * _Speed * static_cast<float>(time().deltaTime));
  const glm::vec3 at = t.position();
  if (MapObject && Progress)
    MapObject->SetPosition(Progress->GetWayPoint(PreviousPoint, NextPoint, at));
  MinimapLogic::AddPointToTrail(glm::vec2(at), glm::vec2(0.0f), glm::vec2(PreviousPoint),
                                glm::vec2(NextPoint));
  GameSheduler::SetProgressToUI();
}

// Clockwise is the step between anchor indices. It starts at 0, so a direction must be set before
// InitPlayer; with 0, DefineNextStep would pick the same anchor again and the leg would have no
// length.
void PlayerMovement::SetDirection(Line::Dir dir) {
  MoveDirection = dir;
  if (dir == Line::Dir::Counterclockwise) Clockwise = 1;
  if (dir == Line::Dir::Clockwise) Clockwise = -1;
}

int PlayerMovement::Wrap(int index) const {
  return core::Mathc::ClosedClamp(index, static_cast<int>(Points.size()));
}

glm::vec3 PlayerMovement::AnchorPosition(int index) const {
  // An index out of range or an empty slot gives the origin, so callers get a usable point without
  // checking first.
  if (index < 0 || index >= static_cast<int>(Points.size()) ||
      !Points[static_cast<std::size_t>(index)])
    return glm::vec3(0.0f);
  return Points[static_cast<std::size_t>(index)]->position();
}

namespace {
// Unit vector towards `to`; a dot standing on the anchor keeps the leg's own direction.
glm::vec3 Heading(const glm::vec3& from, const glm::vec3& to, const glm::vec3& leg) {
  glm::vec3 d = to - from;
  d.z = 0;
  // The limit applies to the squared length, so a distance under about one millionth counts as
  // standing on the anchor; normalizing a zero vector would divide by zero. Dropping z keeps the
  // dot's own depth unchanged as it moves.
  if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
  glm::vec3 l = leg;
  l.z = 0;
  return glm::dot(l, l) > 1e-12f ? glm::normalize(l) : glm::vec3(0.0f);
}

void PlaceDot(platform::Transform& t, const glm::vec3& p) {
  if (auto* body = t.gameObject()->GetComponent<platform::Rigidbody2D>())
    body->Teleport(p);
  else
    t.SetPosition(p);
}
}  // namespace

void PlayerMovement::InitPlayer() {
  if (Curve) Points = Curve->GetAnchorPoints();
  MeasureWay();
  // Has to return before the clamp: without anchors the upper bound would be -1, below the lower
  // one, which std::clamp does not allow.
  if (Points.empty()) return;
  StartPositionIndex = std::clamp(StartPositionIndex, 0, static_cast<int>(Points.size()) - 1);
  PlaceDot(transform(), AnchorPosition(StartPositionIndex));
  // NextPointIndex first takes the start anchor because DefineNextStep steps on from it: start 0
  // of 8 anchors with Clockwise -1 gives the leg from 0 to 7.
  LastTappedPointIndex = NextPointIndex = StartPositionIndex;
  DefineNextStep();
}

// Makes the anchor ahead the start of the new leg, so the old NextPointIndex has to be read before
// it is advanced. Direction is taken from the dot's real position, so a tap made early or late
// still aims it straight at the next anchor. SegmentRotation follows the leg from anchor to anchor
// instead, so the visuals do not show that small deviation.
void PlayerMovement::DefineNextStep() {
  if (Points.empty()) return;
  LastTappedPointIndex = NextPointIndex;
  PreviousPoint = AnchorPosition(NextPointIndex);
  NextPointIndex = Wrap(NextPointIndex + Clockwise);
  NextPoint = AnchorPosition(NextPointIndex);
  Direction = Heading(transform().position(), NextPoint, NextPoint - PreviousPoint);
  SegmentRotation = Line::UpAlong(glm::vec2(NextPoint - PreviousPoint));
  if (FollowingCrossed) FollowingCrossed->SetRotation(SegmentRotation);
  UpdateRotation();
}

void PlayerMovement::UpdateRotation() {
  if (PlayerVisual* v = PlayerVisual::instance.get()) v->SetRotation(SegmentRotation);
}

// Moves the leg back by one: with Clockwise 1 and NextPointIndex 5, the leg from 4 to 5 becomes 3
// to 4. Direction is again taken from the dot's present position. Unlike DefineNextStep, it leaves
// LastTappedPointIndex alone and does not pass the new rotation on to the visuals.
void PlayerMovement::DefinePreviousStep() {
  if (Points.empty()) return;
  NextPointIndex = Wrap(NextPointIndex - Clockwise);
  NextPoint = AnchorPosition(NextPointIndex);
  PreviousPoint = AnchorPosition(Wrap(NextPointIndex - Clockwise));
  Direction = Heading(transform().position(), NextPoint, NextPoint - PreviousPoint);
  SegmentRotation = Line::UpAlong(glm::vec2(NextPoint - PreviousPoint));
  if (MapObject && Progress)
    MapObject->SetPosition(Progress->GetWayPoint(PreviousPoint, NextPoint, transform().position()));
}

// The block and the boost charge belong to this entry only: AutoTap calls TapLogic directly, so it
// works while taps are blocked and adds no charge.
void PlayerMovement::Tap() {
  if (isTapUnavailable) {
    if (core::Trace::Enabled()) core::Trace::Emit("tap", {{"result", "blocked"}});
    return;
  }
  TapLogic();
  BoostControl::AddCharge();
}

void PlayerMovement::TapLogic() {
  if (GameSheduler::GetLoseState()) return;
  const bool trace = core::Trace::Enabled();
  // Nonzero means a tap has already turned the dot since the last ResetTapCounter.
  if (TapCounter != 0) {
    isDeathWithoutTap = false;
    isDeathWithTap = true;
    // The second tap does not turn the dot: the checkpoint it failed is the one ahead, as after
    // a miss, so a continue places the dot as after a miss (on the checkpoint just scored).
    lossTapDidNotTurn_ = true;
    if (trace)
      core::Trace::Emit("tap", {{"result", "second_tap"},
                                {"zone", ZoneName(CurrentZone)},
                                {"anchor", LastTappedPointIndex}});
    MissAnswer::At(transform().position());
    GameSheduler::SetLose();
    return;
  }
  // On the first main level a tap outside Green neither turns the dot nor scores, and TapCounter
  // stays as it was, so the player can tap again at the same checkpoint. The events and effects
  // after this block still run.
  const bool relaxedMiss =
      GameSheduler::IsFirstMainLevel() && CurrentZone != Zones::ZonesType::Green;
  if (!relaxedMiss) {
    CrossedPointsCount += 1;
    // Taken before DefineNextStep moves NextPoint on: the offset, the miss mark and the trace all
    // concern the checkpoint just tapped, not the one after it.
    const int at = NextPointIndex;
    const glm::vec3 aim = NextPoint;
    const float off = glm::length(glm::vec2(transform().position() - aim));
    DefineNextStep();
    if (trace)
      core::Trace::Emit("tap",
                        {{"result", CurrentZone == Zones::ZonesType::None ? "outside" : "hit"},
                         {"zone", ZoneName(CurrentZone)},
                         {"anchor", at}});
    GameSheduler::AddScore(CurrentZone);
    if (CurrentZone == Zones::ZonesType::Green && CanCatchCoin) {
      const int cost = Config ? Config->CoinCost : 0;
      CurrencyManager::AddCurrency(CurrencyType::Base, cost);
      CurrencyManager::AddCurrency(CurrencyType::Temporary, cost);
      if (ZonePoint) ZonePoint->DisableCoin();
      // Cleared with the payout, so one coin pays once even if another Green tap follows.
      CanCatchCoin = false;
    }
    if (CurrentZone != Zones::ZonesType::None)
      if (RingParticleController* ring = RingParticleController::instance.get())
        ring->PlayParticle(CurrentZone, WavePos);
    if (CurrentZone == Zones::ZonesType::None)
      MissAnswer::At(aim);
    else if (HitAnswer* answer = HitAnswer::instance.get())
      answer->Answer(CurrentZone, off, transform().position());
    GameSheduler::SetCanLose(false);
    TapCounter += 1;
  } else if (trace) {
    core::Trace::Emit("tap", {{"result", "ignored_first_level"}, {"zone", ZoneName(CurrentZone)}});
  }
  postStartMovement.Raise();
  if (CurrentZone == Zones::ZonesType::Green)
    if (ComboParticleController* combo = ComboParticleController::instance.get())
      combo->PlayParticle(transform().position());
  PlayEffect();
  tapAccepted.Raise();
  if (ZonePoint) ZonePoint->SetActivated();
}

// The clamp keeps the stage within 0 to 3: Green at 3 stays 3, Orange at 0 stays 0. None takes off
// 3, which is enough to bring even the top stage to 0, the same result as Red.
int PlayerMovement::NextStage(int stage, Zones::ZonesType zone) {
  switch (zone) {
    case Zones::ZonesType::Red:
      stage = 0;
      break;
    case Zones::ZonesType::Orange:
      stage -= 1;
      break;
    case Zones::ZonesType::Green:
      stage += 1;
      break;
    case Zones::ZonesType::None:
      stage -= 3;
      break;
  }
  return std::clamp(stage, 0, 3);
}

void PlayerMovement::PlayEffect() {
  // The dot's pop is a pulse: left out for players who asked for less motion.
  if (PlayerSpriteStructure && PlayerSpriteStructure->HasState("Scale") &&
      !AccessibilitySettings::ReducedMotion(services()))
    PlayerSpriteStructure->Play("Scale");
  // Has to come before BurstStage, which sets the trail and combos from the new stage.
  ParticleStages = NextStage(ParticleStages, CurrentZone);
  if (CurrentZone == Zones::ZonesType::Green && WaveObject) {
    platform::Transform& w = WaveObject->transform();
    // A Green tap has already run DefineNextStep, so NextPoint is the new target and the wave
    // faces where the dot is now heading.
    w.SetRotation(Line::UpAlong(glm::vec2(NextPoint - w.position())));
    WaveObject->PlayOneTime(Wave::Strength::Middle);
  }
  BurstStage(ParticleStages);
}

void PlayerMovement::BurstStage(int Stage) {
  float lo = 0, hi = 0;
  switch (Stage) {
    case 1:
      lo = 0.1f;
      hi = 0.2f;
      break;
    case 2:
      lo = 0.15f;
      hi = 0.4f;
      break;
    case 3:
      lo = 0.2f;
      hi = 0.6f;
      break;
    default:
      break;
  }
  if (TriangleTrail) {
    // One size is rolled and used as both minimum and maximum, so the particles share it until the
    // next call; stage 3 might roll 0.37 from 0.2 to 0.6. Stage 0 leaves the range at 0 to 0.
    const float size = LevelRandom::Range(lo, hi);
    TriangleTrail->startSizeMin = TriangleTrail->startSizeMax = size;
  }
  if (Stage == 3)
    PlayCombos();
  else
    StopCombos();
}

void PlayerMovement::PlayCombos() {
  // Each further Green hit at stage 3 comes through here again; the flag lets the combo start only
  // on entering the stage, and lets StopCombos act once on leaving it.
  if (isComobosActivated) return;
  if (FollowingCrossed) FollowingCrossed->AppearFollowing();
  for (auto* c : Combos)
    if (c) c->Play();
  isComobosActivated = true;
}

void PlayerMovement::StopCombos() {
  if (!isComobosActivated) return;
  if (FollowingCrossed) FollowingCrossed->DisappearFollowing(2);
  for (auto* c : Combos)
    if (c) c->Stop();
  isComobosActivated = false;
}

void PlayerMovement::SetDeathWithoutTap() {
  // A loss already marked as made by a tap keeps that mark, because SetPlayerPositionAfterLose
  // uses these flags to work out how far back to go.
  if (!isDeathWithTap) isDeathWithoutTap = true;
}

void PlayerMovement::SetDeathWithTap() {
  isDeathWithTap = true;
  isDeathWithoutTap = false;
}

void PlayerMovement::SetSpeed(float speed, bool OnEnd) {
  // One change at a time: a new one starts from wherever the running one got to.
  StopSequence(speedChange_);
  speedGoal_ = speed;
  speedChange_ = StartSequence(SpeedChange(speed, OnEnd));
}

core::Sequence PlayerMovement::SpeedChange(float to, bool OnEnd) {
  const float from = _Speed;
  float t = 0;
  // A reference to the member, not a copy, so a curve set during the change shapes its remaining
  // steps.
  const platform::AnimationCurve& shape = OnEnd ? _DecelerateCurve : _AccelerateCurve;
  while (true) {
    if (t == 1.0f) {
      // The change lands on its goal: a speed run would otherwise leave the dot a little off
      // its normal speed, more with every run.
      _Speed = from + (to - from) * std::clamp(shape.Evaluate(1.0f), 0.0f, 1.0f);
      // Cleared before postSpeed is raised: a listener may call SetSpeed, which must not stop the
      // sequence it is being called from, and whose new id must not be wiped afterwards.
      speedChange_ = 0;
      if (OnEnd) postSpeed.Raise();
      co_return;
    }
    _Speed = from + (to - from) * std::clamp(shape.Evaluate(t), 0.0f, 1.0f);
    // The cap makes t reach exactly 1, which the test above relies on. With AccelerateSpeed 0.05
    // and waits of 0.01 s, a change takes about 20 steps, or 0.2 s.
    t = std::clamp(std::min(t + AccelerateSpeed, 1.0f), 0.0f, 1.0f);
    co_await core::Wait::Seconds(0.01);
  }
}

void PlayerMovement::RecoveryWayProgress() {
  if (MapObject) MapObject->SetNullLastPosition();
  GameSheduler::SetProgressToUI();
}

// Without a dot, the static readers from here on return the origin, 0 or the index they were
// given, and the static setters do nothing, so callers need not test `instance` first.
glm::vec3 PlayerMovement::GetDestinationPoint() {
  PlayerMovement* p = instance.get();
  return p ? p->NextPoint : glm::vec3(0.0f);
}

glm::vec3 PlayerMovement::GetPreviousPoint() {
  PlayerMovement* p = instance.get();
  return p ? p->PreviousPoint : glm::vec3(0.0f);
}

int PlayerMovement::GetNextPointIndex() {
  PlayerMovement* p = instance.get();
  return p ? p->NextPointIndex : 0;
}

int PlayerMovement::WrapPointIndex(int index) {
  PlayerMovement* p = instance.get();
  return p && !p->Points.empty() ? p->Wrap(index) : index;
}

glm::vec3 PlayerMovement::GetPosition() {
  PlayerMovement* p = instance.get();
  return p ? p->transform().position() : glm::vec3(0.0f);
}

int PlayerMovement::GetPointsCount() {
  PlayerMovement* p = instance.get();
  return p && p->Curve ? p->Curve->pointCount() : 0;
}

void PlayerMovement::SetZone(Zones::ZonesType type) {
  if (PlayerMovement* p = instance.get()) p->CurrentZone = type;
}

void PlayerMovement::SetWavePos(const glm::vec3& pos) {
  if (PlayerMovement* p = instance.get()) p->WavePos = pos;
}

void PlayerMovement::ResetTapCounter() {
  if (PlayerMovement* p = instance.get()) p->TapCounter = 0;
}

void PlayerMovement::StopTrailing() {
  PlayerMovement* p = instance.get();
  if (!p) return;
  for (platform::TrailRenderer* t : {p->Trail, p->TrailGlow})
    if (t) t->SetEnabled(false);
}

void PlayerMovement::StartTrailing() {
  PlayerMovement* p = instance.get();
  if (!p) return;
  for (platform::TrailRenderer* t : {p->Trail, p->TrailGlow})
    if (t) t->SetEnabled(true);
}

void PlayerMovement::ResetTrailing() {
  PlayerMovement* p = instance.get();
  if (!p) return;
  // The turns made so far, from the start anchor, so the trail shows the way already run.
  std::vector<glm::vec3> crossed;
  const float z = p->Trail ? p->Trail->transform().position().z : 0.0f;
  // Adds one anchor for each counted turn, in running order: start 0, Clockwise -1, 8 anchors and
  // 3 turns give 0, 7, 6. The index wraps, so anchors repeat once the turns outnumber them.
  for (int k = 0, i = p->StartPositionIndex; k < p->CrossedPointsCount && !p->Points.empty(); ++k) {
    const glm::vec3 a = p->AnchorPosition(i);
    crossed.emplace_back(a.x, a.y, z);
    i = p->Wrap(i + p->Clockwise);
  }
  for (platform::TrailRenderer* t : {p->Trail, p->TrailGlow})
    if (t) t->Clear();
  MiniMapController::Undo();
  for (platform::TrailRenderer* t : {p->Trail, p->TrailGlow})
    if (t) t->AddPositions(crossed);
}

void PlayerMovement::SetPlayerPositionAfterLose() {
  PlayerMovement* p = instance.get();
  if (!p || p->Points.empty()) return;
  ResetTrailing();
  p->StopCombos();
  p->BurstStage(0);
  const int n = static_cast<int>(p->Points.size());
  // Read before DefineNextStep below can advance the index, since `back` is counted from this
  // value.
  const int i = p->NextPointIndex;
  int back;
  // Both cases end alike, with the dot on the anchor before the failed one and NextPointIndex one
  // past the failed one. Take Clockwise 1 and failed checkpoint 5. Without a turn i is 5, the dot
  // goes to 5 - 1 = 4 and DefineNextStep advances the index to 6. After a tap that turned the dot,
  // i is already 6 and 6 - 2 = 4. One DefinePreviousStep from there makes 4 to 5 the leg.
  if (p->isDeathWithoutTap || p->lossTapDidNotTurn_) {
    back = p->Clockwise;
    p->DefineNextStep();
  } else {
    back = 2 * p->Clockwise;
  }
  p->lossTapDidNotTurn_ = false;
  // Keeps the step shorter than one lap, so i - back is at most one lap outside the anchors before
  // Wrap. The remainder keeps its sign, so a clockwise -2 of 8 stays -2.
  back %= n;
  PlaceDot(p->transform(), p->AnchorPosition(p->Wrap(i - back)));
  // Both marks are cleared so the next loss is judged afresh; a leftover isDeathWithTap would make
  // SetDeathWithoutTap do nothing.
  p->isDeathWithTap = false;
  p->isDeathWithoutTap = false;
}
