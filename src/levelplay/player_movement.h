#pragma once
// The dot: runs in straight lines from anchor to anchor and turns only on an accepted tap. A
// tap is scored by the zone the dot is in; passing a checkpoint untapped, tapping outside
// every zone or tapping twice at one checkpoint loses the run.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/callback_list.h"
#include "core/sequence.h"
#include "levelplay/line.h"
#include "levelplay/zones.h"
#include "platform/animation_curve.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/render.h"

class BezierCurve;
class BezierPoint;
class ProgressControl;
class ZoneControl;
class MiniMapPlayerObject;
class FollowersCrossed;
class Wave;
struct GameConfig;

class PlayerMovement : public platform::Component {
 public:
  static platform::Ref<PlayerMovement> instance;

  BezierCurve* Curve = nullptr;
  std::vector<BezierPoint*> Points;
  int StartPositionIndex = 0;
  Line::Dir MoveDirection = Line::Dir::Clockwise;
  int Clockwise = 0;
  float Speed = 0.1f;
  float _Speed = 0.1f;
  platform::AnimationCurve AccelerateCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  platform::AnimationCurve DecelerateCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  platform::AnimationCurve _AccelerateCurve, _DecelerateCurve;
  float AccelerateSpeed = 0.05f;
  glm::vec3 PreviousPoint{0.0f}, NextPoint{0.0f};
  glm::vec3 Direction{0.0f};
  int NextPointIndex = 0;
  int LastTappedPointIndex = 0;
  int TapCounter = 0;
  int CrossedPointsCount = 0;
  Zones::ZonesType CurrentZone = Zones::ZonesType::None;
  ZoneControl* ZonePoint = nullptr;
  glm::vec3 WavePos{0.0f};
  bool CanCatchCoin = false;
  bool isTapUnavailable = false;
  bool isDeathWithTap = false;
  bool isDeathWithoutTap = false;
  glm::vec3 LastDiePos{0.0f};
  float MaxWayLength = 0;
  int ParticleStages = 0;
  bool isComobosActivated = false;
  glm::quat SegmentRotation{1, 0, 0, 0};

  core::Event postSpeed;
  core::Event postStartMovement;
  static core::Event& playerBeginMove();
  static core::Event& playerStopped();

  // Scene references.
  const GameConfig* Config = nullptr;
  platform::Animator* PlayerSpriteStructure = nullptr;
  ProgressControl* Progress = nullptr;
  platform::TrailRenderer* Trail = nullptr;
  // The glow under the trail, rebuilt with it.
  platform::TrailRenderer* TrailGlow = nullptr;
  platform::ParticleSystem* TriangleTrail = nullptr;
  std::vector<platform::ParticleSystem*> Combos;
  MiniMapPlayerObject* MapObject = nullptr;
  Wave* WaveObject = nullptr;
  FollowersCrossed* FollowingCrossed = nullptr;
  // After every accepted tap (the first level's guidance ends its prompt here).
  core::CallbackList<> tapAccepted;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetCurve(BezierCurve* curve) { Curve = curve; }
  void SetStartPoint(int index) { StartPositionIndex = index; }
  void SetDirection(Line::Dir dir);
  void InitPlayer();
  void DefineNextStep();
  void DefinePreviousStep();
  void Tap();
  void AutoTap() { TapLogic(); }
  void SetDeathWithoutTap();
  void SetDeathWithTap();
  void SetSpeed(float speed, bool OnEnd);
  float GetSpeed() const { return _Speed; }
  // Where the running speed change is heading (the speed itself when none runs).
  float GetSpeedGoal() const { return speedChange_ ? speedGoal_ : _Speed; }
  void SetControlBlock(bool v) { isTapUnavailable = v; }
  Zones::ZonesType GetCurrentZone() const { return CurrentZone; }
  void SetTrail(platform::ParticleSystem* trail) { TriangleTrail = trail; }
  void SetSpeedParametr(float v) { _Speed = v; }
  void SetAccelerationCurve(const platform::AnimationCurve& c) { _AccelerateCurve = c; }
  void SetDecelerationCurve(const platform::AnimationCurve& c) { _DecelerateCurve = c; }
  BezierCurve* GetCurve() const { return Curve; }
  int GetStartPoint() const { return StartPositionIndex; }
  Line::Dir GetDirection() const { return MoveDirection; }
  void SetLastDiePos(const glm::vec3& p) { LastDiePos = p; }
  void RecoveryWayProgress();
  void UpdateRotation();

  // The anchor the dot turns towards once it has passed the one ahead.
  glm::vec3 AnchorAfterNext() const { return AnchorPosition(Wrap(NextPointIndex + Clockwise)); }
  static glm::vec3 GetDestinationPoint();
  static glm::vec3 GetPreviousPoint();
  static int GetNextPointIndex();
  // `index` wrapped onto the dot's anchors (as is without a dot): a name built from an anchor
  // index stays a plain number after a continue near the start anchor.
  static int WrapPointIndex(int index);
  static glm::vec3 GetPosition();
  static int GetPointsCount();
  static void SetZone(Zones::ZonesType type);
  static void SetWavePos(const glm::vec3& p);
  static void ResetTapCounter();
  static void ResetTrailing();
  static void StopTrailing();
  static void StartTrailing();
  static void SetPlayerPositionAfterLose();

  // The stage the hit effect reaches from `stage` after a hit in `zone`.
  static int NextStage(int stage, Zones::ZonesType zone);

 private:
  void TapLogic();
  void MeasureWay();
  void PlayEffect();
  void BurstStage(int Stage);
  void PlayCombos();
  void StopCombos();
  glm::vec3 AnchorPosition(int index) const;
  int Wrap(int index) const;
  core::Sequence SpeedChange(float to, bool OnEnd);
  bool lossTapDidNotTurn_ = false;  // the run was lost by a second tap at one checkpoint
  core::SequenceId speedChange_ = 0;
  float speedGoal_ = 0;
};
