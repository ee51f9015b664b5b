#pragma once
// The controller of one run of one level in the "Game" scene: builds the level from the
// static state the menu wrote, keeps the score, opens the finish, and turns loss and win
// requests into their sequences (death, lose window, energy; camera, stars, win window).
#include <string>

#include "core/callback_list.h"
#include "levelplay/zones.h"
#include "levels/level_params.h"
#include "platform/engine.h"
#include "platform/ref.h"

class SizeLimitter;
class ProgressControl;
class UIElements;
class WindowEnd;
class WindowLose;
class PauseWindow;
class PlayerMovement;
class PlayerDeath;
class HideObjectsControl;
class CameraMovement;
class MainMiniMap;
class ColorSchemeControl;
class EnvironmentGenerator;
class AppearMode;
class BezierCurve;
class Line;
class LineRendererColorSet;
class FinishColorSet;
class OutlineWithRender;
class FinishLine;
namespace NotTested {
class CamBehaviour;
}

class GameSheduler : public platform::Component {
 public:
  enum class GameMode : int { Arcade = 0, Extra = 1 };

  // Program-wide state: the menu writes the level to play before loading "Game".
  static platform::Ref<GameSheduler> instance;
  static int CurrentLevel;
  static GameMode CurrentGameMode;
  static LevelParams CurrentLevelParams;
  static int CurrentPoint;
  static bool OldScoreSystemStatic;
  static int enterLevelCounter;
  // The guided first level is on (set by the tutorial's start window, which names it
  // BeginTutorialWindow::IsTutorial). Program-wide.
  static bool TutorialRun;

  // Authored settings.
  float Score = 0;
  int MaxScore = 0;
  float LevelStartDelay = 3;
  bool OldScoreSystem = true;
  core::StringEvent onGameLose;
  core::StringEvent onGameWin;

  // Scene references.
  ::SizeLimitter* SizeLimitter = nullptr;
  ProgressControl* Progress = nullptr;
  platform::Template Base;
  platform::GameObject* Trail = nullptr;
  ::UIElements* UIElements = nullptr;
  WindowEnd* WinWindow = nullptr;
  WindowLose* LoseWindow = nullptr;
  ::PauseWindow* PauseWindow = nullptr;
  PlayerMovement* Player = nullptr;
  PlayerDeath* Death = nullptr;
  HideObjectsControl* Hide = nullptr;
  ::CameraMovement* CameraMovement = nullptr;
  NotTested::CamBehaviour* CamBehaviour = nullptr;
  MainMiniMap* Map = nullptr;
  ColorSchemeControl* ColorSceme = nullptr;
  EnvironmentGenerator* Generator = nullptr;

  // Run state.
  BezierCurve* MainCurve = nullptr;
  AppearMode* Appear = nullptr;
  ::Line* Line = nullptr;
  ::FinishLine* FinishLine = nullptr;
  platform::GameObject* LevelObject = nullptr;
  bool AfterLoseDelay = false;
  bool isLose = false;
  bool isWin = false;
  bool CanLose = false;
  bool Rotated = false;
  float AverageLineLength = 0;

  core::CallbackList<int, int> WinEvent;                      // (level number, stars)
  core::CallbackList<const std::string&, int> WinExtraEvent;  // (level name, stars)
  core::CallbackList<int, int> LoseEvent;                     // (level number, next anchor - 1)

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Static operations act on the live controller; without one they do nothing.
  static void Pause();
  static void Launch();
  static bool GetCanLose();
  static void SetCanLose(bool v);
  static bool GetLoseState();
  static void SetProgressToUI();
  static void AddScore(Zones::ZonesType type);
  static void SetMaxScore(int score);
  static void SetWin();
  static void SetLose();
  // Arcade mode on main level index 0: the relaxed rules of the first level.
  static bool IsFirstMainLevel() {
    return CurrentGameMode == GameMode::Arcade && CurrentLevel == 0;
  }

  bool IsLose() const { return isLose; }
  void RotateCamera();
  void CalculateAverageLine();
  float GetAverageLineLength() const { return AverageLineLength; }
  void SetAppearMode(AppearMode* appear);
  AppearMode* GetAppearMode() const { return Appear; }
  void AfterPause();
  void Lose();
  void Win();
  void EditorWin();
  // The continue after the rewarded video.
  void Spawn();
  void AfterSpawn();

 private:
  void CreateLevel();
  void OverrideBezierLine();
  void StartLevelWithTap();
  core::Sequence StartLevel();
  void PreLose();
  void Result();
  void RotateAndPrepareFinish();
  void AddScoreHere(Zones::ZonesType type);
  void SetMaxScoreHere(int score);
  void SetLoseHere();
  void SetWinHere();
  void TraceLevel();

  core::ListenerId winListener_ = 0, resultListener_ = 0, spawnAfterListener_ = 0,
                   respawnListener_ = 0;
};
