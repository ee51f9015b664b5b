/*
 * Builds a level from its template and the chosen curve, holds the dot until play begins, and
 * takes the run through scoring, loss, continue and win. Awake builds and pauses, Start hooks up
 * the listeners, and the static calls forward to the current instance. A loss passes through
 * SetLose, PreLose and Lose on timers, and a continue returns by Spawn and AfterSpawn. A win
 * starts in SetWin, after which the camera's callbacks lead to Result and Win. isWin and isLose
 * keep a settled outcome from being followed by a request for the other.
 */
#include "levelplay/game_sheduler.h"

#include <cmath>

#include "ads/reward_ads.h"
#include "audio/music.h"
#include "audio/sound_connector.h"
#include "camera/cam_behaviour.h"
#include "camera/camera_movement.h"
#include "camera/color_scheme_control.h"
#include "core/log.h"
#include "core/trace.h"
#include "economy/energy_manager.h"
#include "levelplay/appear_mode.h"
#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "levelplay/environment_generator.h"
#include "levelplay/finish_color_set.h"
#include "levelplay/finish_line.h"
#include "levelplay/finish_point.h"
#include "levelplay/hide_objects_control.h"
#include "levelplay/line.h"
#include "levelplay/line_renderer_color_set.h"
#include "levelplay/outline_with_render.h"
#include "levelplay/player_death.h"
#include "levelplay/player_input_manager.h"
#include "levelplay/player_movement.h"
#include "levelplay/progress_control.h"
#include "levelplay/size_limitter.h"
#include "levels/level_curve_template.h"
#include "levels/pellmar_level.h"
#include "levels/purchase_level_keeper.h"
#include "menu/load_scene_override.h"
#include "minimap/main_mini_map.h"
#include "minimap/mini_map_controller.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/transform.h"
#include "ui/pause_window.h"
#include "ui/ui_elements.h"
#include "ui/window_end.h"
#include "ui/window_lose.h"

platform::Ref<GameSheduler> GameSheduler::instance;
// Zero-based, so 0 is reported as level 1. Like the other statics here it outlives a single
// GameSheduler object, which is why Start has to set CurrentPoint back to zero.
int GameSheduler::CurrentLevel = 0;
GameSheduler::GameMode GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
LevelParams GameSheduler::CurrentLevelParams;
int GameSheduler::CurrentPoint = 0;
bool GameSheduler::OldScoreSystemStatic = false;
int GameSheduler::enterLevelCounter = 0;
bool GameSheduler::TutorialRun = false;

namespace {

// Does nothing without a player or without a collider on it, so callers need no check of their
// own.
void SetCollider(PlayerMovement* p, bool on) {
  if (!p) return;
  if (auto* c = p->GetComponent<platform::Collider2D>()) c->SetEnabled(on);
}
}  // namespace

// --- creation -------------------------------------------------------------------------------

void GameSheduler::Awake() {
  // The first Awake with the flag set and the counter at 0 keeps the flag and moves the counter to
  // 1. The next Awake that still finds the flag set clears it, so the tutorial run lasts for one
  // entry.
  if (TutorialRun) {
    if (enterLevelCounter == 0)
      enterLevelCounter = 1;
    else
      TutorialRun = false;
  }
  OldScoreSystemStatic = OldScoreSystem;
  if (platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>())
    prefs->SetInt("FirstEnterLevel", 1);
  // Must be set before StartLevelWithTap, because Pause finds the player through instance and
  // would leave the dot running without it.
  instance = this;
  engine().time().targetFrameRate = 60;
  CreateLevel();
  StartLevelWithTap();
}

// The steps depend on their order: the curve gets its anchors and the line its settings first, and
// the camera, generator, player and map are then given what these two hold. If the template lacks
// a curve or a line the build stops early, while Awake still goes on to the tap prompt.
void GameSheduler::CreateLevel() {
  LevelObject = engine().Instantiate(Base);
  if (LevelObject) {
    MainCurve = LevelObject->GetComponent<BezierCurve>();
    Line = LevelObject->GetComponent<::Line>();
  }
  FinishLine = engine().FindObjectOfType<::FinishLine>(true);
  if (!MainCurve || !Line) {
    core::Log::Error(
        "GameSheduler: the level template has no curve or line; the level is not built");
    return;
  }
  // Sets the picture, start point and direction on the line, which the getters used further down
  // hand on to the other objects.
  OverrideBezierLine();
  if (IsFirstMainLevel()) Line->SetTutor();
  Line->SetCurve();
  if (ColorSceme) {
    if (auto* colors = LevelObject->GetComponent<LineRendererColorSet>()) {
      ColorSceme->SetLineComponents(colors->GetPrimary(), colors->GetSecondary());
      ColorSceme->SetAppear(colors->GetAppear());
    }
    if (auto* finish = LevelObject->GetComponent<FinishColorSet>())
      ColorSceme->SetFinish(finish->GetSpriteRenderer());
  }
  if (Hide)
    Hide->SetObjects(LevelObject, nullptr,
                     Line->GetResultPicture() ? Line->GetResultPicture()->gameObject() : nullptr);
  if (CameraMovement) CameraMovement->InitilizeCamera(Line->GetResultPicture(), Line->GetEffect());
  if (Generator) Generator->SetCurve(MainCurve, Line->GetDirection());
  if (auto* outline = LevelObject->GetComponentInChildren<OutlineWithRender>(true)) {
    // The outline follows the horizontal scale of the result picture, or 1 when the line has no
    // picture.
    const float s =
        Line->GetResultPicture() ? Line->GetResultPicture()->transform().localScale().x : 1.0f;
    outline->CreateOutlineWithBezier(MainCurve, s);
  }
  if (Player) {
    Player->SetCurve(MainCurve);
    Player->SetStartPoint(Line->GetStartPoint());
    Player->SetDirection(Line->GetDirection());
    // Comes last because curve, start point and direction have to be in place before the player is
    // initialised.
    Player->InitPlayer();
  }
  CalculateAverageLine();
  if (SizeLimitter && Line->GetResultPicture()) {
    SizeLimitter->SetSpriteTransform(&Line->GetResultPicture()->transform());
    SizeLimitter->SetSpriteRenderer(Line->GetResultPicture());
  }
  // Kept off during play; SetWinHere switches it on again.
  if (Appear) Appear->gameObject()->SetActive(false);
  if (Map) {
    Map->Base = MainCurve;
    Map->Direction = Line->GetDirection();
    Map->StartPoint = Line->GetStartPoint();
  }
  TraceLevel();
}

void GameSheduler::OverrideBezierLine() {
  // Anchors straight from the level's curve template when it carries them; any other template
  // is built once to read its curve.
  std::vector<glm::vec3> anchors;
  if (const auto* list = LevelCurveTemplate::GetAnchors(CurrentLevelParams.Curve)) {
    anchors.reserve(list->size());
    for (const glm::vec2& a : *list) anchors.emplace_back(a, 0.0f);
  } else if (CurrentLevelParams.Curve) {
    // Only the anchor positions are copied out of this temporary object, so it can be destroyed
    // before the real points are made.
    platform::GameObject* tmp = engine().Instantiate(CurrentLevelParams.Curve);
    if (tmp)
      if (auto* curve = tmp->GetComponentInChildren<BezierCurve>(true))
        for (BezierPoint* p : curve->GetAnchorPoints())
          if (p) anchors.push_back(p->position());
    engine().DestroyImmediate(tmp);
  }
  // New points go under the line's keeper, or directly under the curve's object when there is no
  // keeper.
  platform::Transform* keeper =
      Line->GetPointsKeeper() ? Line->GetPointsKeeper() : &MainCurve->transform();
  for (const glm::vec3& a : anchors) {
    platform::GameObject* go = engine().CreateObject("Point", keeper);
    auto* point = go->AddComponent<BezierPoint>();
    // Placed before it joins the curve. BezierPoint::SetPosition does not mark the curve dirty,
    // and with the move check switched off below a later move would go unnoticed by the curve.
    point->SetPosition(a);
    point->SetCurve(MainCurve);
    // The level's anchors never move during a run: their per-frame move check would only
    // make every frame walk the whole level.
    point->SetEnabled(false);
  }
  Line->SetPictureParams(CurrentLevelParams.FinalPicture, CurrentLevelParams.Scale);
  Line->SetStartPoint(CurrentLevelParams.Point);
  Line->SetDirection(CurrentLevelParams.Direction);
}

// Writes the built level as one trace event, with anchors and checkpoints assembled by hand as
// JSON text. It costs next to nothing when tracing is off, as it returns before building the
// strings.
void GameSheduler::TraceLevel() {
  if (!core::Trace::Enabled() || !MainCurve) return;
  std::string anchors = "[";
  const auto points = MainCurve->GetAnchorPoints();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec3 p = points[i]->position();
    if (i) anchors += ',';
    anchors += '[';
    // Rounded to four decimals, so 1.23456 is written as 1.2346.
    core::Trace::AppendNumber(anchors, std::round(p.x * 1e4) / 1e4);
    anchors += ',';
    core::Trace::AppendNumber(anchors, std::round(p.y * 1e4) / 1e4);
    anchors += ']';
  }
  anchors += ']';
  std::string checkpoints = "[";
  // Empty slots are skipped, so the index cannot tell whether a comma is due and this flag does.
  // The written anchor number is still the slot index.
  bool first = true;
  const auto& zonePoints = Line->GetZonePoints();
  for (std::size_t i = 0; i < zonePoints.size(); ++i) {
    if (!zonePoints[i]) continue;
    if (!first) checkpoints += ',';
    first = false;
    checkpoints += "{\"anchor\":" + std::to_string(i) + ",\"zones\":{";
    bool firstZone = true;
    for (auto* z : zonePoints[i]->GetComponentsInChildren<Zones>(true)) {
      auto* c = z->GetComponent<platform::CircleCollider2D>();
      if (!c) continue;
      if (!firstZone) checkpoints += ',';
      firstZone = false;
      core::Trace::AppendString(checkpoints, ZoneName(z->Type));
      checkpoints += ':';
      const glm::vec3 s = c->transform().lossyScale();
      // The radius is taken in world size using the larger of the two axis scales: a radius of 0.5
      // under a scale of 2 by 1 gives 1.
      core::Trace::AppendNumber(checkpoints,
                                std::round(c->radius * std::max(s.x, s.y) * 1e4) / 1e4);
    }
    checkpoints += "}}";
  }
  checkpoints += ']';
  core::Trace::Emit(
      "level_built",
      {{"name", CurrentLevelParams.Name},
       {"level", CurrentLevel + 1},
       {"mode", CurrentGameMode == GameMode::Arcade ? "Arcade" : "Extra"},
       {"start", Line->GetStartPoint()},
       {"direction",
        Line->GetDirection() == ::Line::Dir::Clockwise ? "Clockwise" : "Counterclockwise"},
       {"maxScore", MaxScore},
       core::TraceField::Raw("anchors", anchors),
       core::TraceField::Raw("checkpoints", checkpoints)});
}

// The dot is held by disabling its movement component; this method does not enable it again, so
// the run waits for something else to do so.
void GameSheduler::StartLevelWithTap() {
  if (UIElements) {
    UIElements->OffTimer();
    UIElements->TapOn();
  }
  Pause();
}

core::Sequence GameSheduler::StartLevel() {
  Pause();
  // A delay of 3 shows 3, 2, 1 at one-second steps and then launches. A delay of 2.5 shows 2, 1,
  // 0, since the shown number is cut to an integer, and a delay of zero launches at once.
  for (float t = LevelStartDelay; t > 0; t -= 1) {
    if (UIElements) UIElements->SetTimer(static_cast<int>(t));
    co_await core::Wait::Realtime(1);
  }
  if (UIElements) UIElements->OffTimer();
  Launch();
}

void GameSheduler::Start() {
  CurrentPoint = 0;
  if (CameraMovement) {
    // The listeners capture this object directly, so their ids are kept and OnDestroy removes them
    // before the object goes.
    winListener_ = CameraMovement->switchEnd.Add([this] { Win(); });
    resultListener_ = CameraMovement->switchCam.Add([this] { Result(); });
  }
  if (Death) spawnAfterListener_ = Death->spawnAfter.Add([this] { AfterSpawn(); });
  if (RewardAds* ads = RewardAds::instance.get())
    respawnListener_ = ads->pointRespawn.Add([this] { Spawn(); });
}

void GameSheduler::OnDestroy() {
  if (::CameraMovement* cam = CameraMovement) {
    // The camera may be gone first when the whole scene ends.
    platform::Ref<::CameraMovement> alive(cam);
    if (alive) {
      cam->switchEnd.Remove(winListener_);
      cam->switchCam.Remove(resultListener_);
    }
  }
  if (platform::Ref<PlayerDeath> death(Death); death) Death->spawnAfter.Remove(spawnAfterListener_);
  if (RewardAds* ads = RewardAds::instance.get()) ads->pointRespawn.Remove(respawnListener_);
}

// --- static operations ----------------------------------------------------------------------

void GameSheduler::Pause() {
  // Without an instance or a player this does nothing. Launch is the counterpart that enables the
  // same component.
  GameSheduler* g = instance.get();
  if (g && g->Player) g->Player->SetEnabled(false);
}

void GameSheduler::Launch() {
  GameSheduler* g = instance.get();
  if (g && g->Player) g->Player->SetEnabled(true);
}

bool GameSheduler::GetCanLose() {
  GameSheduler* g = instance.get();
  return g && g->CanLose;
}

void GameSheduler::SetCanLose(bool v) {
  if (GameSheduler* g = instance.get()) g->CanLose = v;
}

bool GameSheduler::GetLoseState() {
  GameSheduler* g = instance.get();
  return g && g->isLose;
}

void GameSheduler::SetProgressToUI() {
  GameSheduler* g = instance.get();
  if (g && g->UIElements && g->Progress)
    g->UIElements->SetProgress(g->Progress->GetProgressWayInPercent());
}

void GameSheduler::AddScore(Zones::ZonesType type) {
  if (GameSheduler* g = instance.get()) g->AddScoreHere(type);
}

void GameSheduler::SetMaxScore(int score) {
  if (GameSheduler* g = instance.get()) g->SetMaxScoreHere(score);
}

void GameSheduler::SetWin() {
  if (GameSheduler* g = instance.get()) g->SetWinHere();
}

void GameSheduler::SetLose() {
  if (GameSheduler* g = instance.get()) g->SetLoseHere();
}

// --- scoring --------------------------------------------------------------------------------

void GameSheduler::AddScoreHere(Zones::ZonesType type) {
  // The zone type's integer value indexes these tables, so the scoring zones have to keep the
  // values 0 to 2, and None must be sorted out before the lookup.
  static constexpr float kOld[] = {1, 2, 3};
  static constexpr float kNew[] = {7.5f, 12.9f, 15};
  if (type != Zones::ZonesType::None) {
    Score += (OldScoreSystemStatic ? kOld : kNew)[static_cast<int>(type)];
    if (UIElements) UIElements->CallActionReact(type);
    if (Progress) Progress->SetPoints(Score);
    MiniMapController::ClearSegment();
    // Counts scored hits only; a miss leaves it unchanged.
    CurrentPoint += 1;
  } else if (!IsFirstMainLevel()) {
    // Outside the first main level a miss asks for a loss, which takes effect after the delay in
    // SetLoseHere. On the first main level a miss costs nothing.
    SetLose();
    if (Player) Player->SetDeathWithTap();
  }
  if (core::Trace::Enabled())
    core::Trace::Emit(
        "score",
        {{"zone", ZoneName(type)}, {"score", Score}, {"max", MaxScore}, {"points", CurrentPoint}});
  // The finish opens at a quarter of the maximum: with a maximum of 60, a single hit worth 15 is
  // enough. A maximum of zero is tested first to avoid dividing by it.
  if (MaxScore != 0 && Score / static_cast<float>(MaxScore) >= 0.25f) RotateAndPrepareFinish();
  if (UIElements) UIElements->SetScore(Score, static_cast<float>(MaxScore));
}

void GameSheduler::RotateAndPrepareFinish() {
  // AddScoreHere calls this again on later taps past the threshold, so the flag keeps the finish
  // from being turned more than once.
  if (Rotated) return;
  if (FinishPoint* fp = FinishPoint::instance.get()) fp->Activate();
  if (FinishLine) FinishLine->SetActivate();
  if (Line) Line->RotateFinish();
  Rotated = true;
  if (core::Trace::Enabled())
    core::Trace::Emit("finish_opened", {{"score", Score}, {"max", MaxScore}});
}

void GameSheduler::SetMaxScoreHere(int score) {
  // Zero or a negative value keeps the former maximum, but the progress and the score display are
  // refreshed either way.
  if (score > 0) MaxScore = score;
  if (Progress) {
    Progress->SetMaxPoints(MaxScore);
    Progress->SetPoints(0);
  }
  if (UIElements) UIElements->SetScore(Score, static_cast<float>(MaxScore));
}

void GameSheduler::CalculateAverageLine() {
  if (!MainCurve) return;
  const auto points = MainCurve->GetAnchorPoints();
  const std::size_t n = points.size();
  if (n == 0) return;
  float sum = 0;
  for (std::size_t i = 0; i < n; ++i)
    sum += glm::length(points[(i + 1) % n]->position() - points[i]->position());
  AverageLineLength = sum / static_cast<float>(n);
}

void GameSheduler::SetAppearMode(AppearMode* appear) {
  // The camera is given the same object, so both have to be changed together through this call.
  Appear = appear;
  if (CameraMovement) CameraMovement->SetAppearMode(appear);
}

void GameSheduler::RotateCamera() {
  if (CamBehaviour) CamBehaviour->StartRotate();
}

// --- loss -----------------------------------------------------------------------------------

void GameSheduler::SetLoseHere() {
  // AfterLoseDelay stays set until Lose runs. Without it a second miss during the delay would
  // schedule another loss and take energy twice.
  if (isWin || AfterLoseDelay) return;
  AfterLoseDelay = true;
  if (core::Trace::Enabled())
    core::Trace::Emit("loss_requested", {{"nextAnchor", PlayerMovement::GetNextPointIndex()}});
  Invoke([this] { PreLose(); }, 0.2);
}

void GameSheduler::PreLose() {
  if (Trail) Trail->SetActive(false);
  // From here on SetWinHere turns requests away, and the flag stays set until AfterSpawn clears
  // it.
  isLose = true;
  if (Player) Player->SetEnabled(false);
  Music::Stop();
  SoundConnector::PlaySoundStatic(1);
  if (Death) Death->CallDeath();
  if (core::Trace::Enabled()) core::Trace::Emit("loss_stage", {{"stage", "dying"}});
  // Leaves time for the death started above; with the earlier 0.2 seconds, Lose runs about 2.2
  // seconds after the request.
  Invoke([this] { Lose(); }, 2.0);
}

void GameSheduler::Lose() {
  // The collider stays off until AfterSpawn or AfterPause switches it back on.
  SetCollider(Player, false);
  if (Player) Player->SetLastDiePos(Player->transform().position());
  const int level = CurrentLevel + 1;
  // With CurrentLevel at 4 and a next anchor of 7, LoseEvent receives 5 and 6, and the two named
  // events are Event_Lose_Level_5 and Event_Lose_Level_5_Dot_5.
  const int next = PlayerMovement::GetNextPointIndex();
  LoseEvent.Raise(level, next - 1);
  if (EnergyManager* energy = EnergyManager::instance.get()) energy->DecrementEnergy(1);
  if (PauseWindow) PauseWindow->CloseWindow();
  if (core::Trace::Enabled()) core::Trace::Emit("loss_stage", {{"stage", "lost"}});
  if (LoseWindow) {
    LoseWindow->SetOpenByEvent();
    LoseWindow->OpenWindow();
  }
  // Opens the way for a new loss request, which is needed when the player continues and misses
  // again.
  AfterLoseDelay = false;
  onGameLose.Raise("Event_Lose_Level_" + std::to_string(level));
  onGameLose.Raise("Event_Lose_Level_" + std::to_string(level) + "_Dot_" +
                   std::to_string(next - 2));
}

// --- win ------------------------------------------------------------------------------------

void GameSheduler::SetWinHere() {
  // Stops the dot, swaps the scenery and starts the camera move. The result is not stored here:
  // Win does that once the camera raises switchEnd, and Result shows the picture on switchCam.
  if (isLose) return;
  const int level = CurrentLevel + 1;
  const int stars = Progress ? Progress->GetStarForLevel() : 0;
  if (core::Trace::Enabled())
    core::Trace::Emit("win_requested", {{"score", Score}, {"max", MaxScore}, {"stars", stars}});
  onGameWin.Raise("Event_Win_Level_" + std::to_string(level));
  onGameWin.Raise("Event_Win_Level_" + std::to_string(level) + "_Stars_" + std::to_string(stars));
  if (Appear) Appear->gameObject()->SetActive(true);
  isWin = true;
  if (Player) Player->SetEnabled(false);
  if (Hide) Hide->Hide();
  if (CameraMovement) CameraMovement->SwitchToTopView();
}

void GameSheduler::Result() {
  if (Hide) Hide->ShowPicture();
}

void GameSheduler::Win() {
  const int stars = Progress ? Progress->GetStarForLevel() : 0;
  if (CurrentGameMode == GameMode::Arcade)
    WinEvent.Raise(CurrentLevel + 1, stars);
  else
    WinExtraEvent.Raise(CurrentLevelParams.Name, stars);
  PellmarLevel* catalog = PellmarLevel::instance.get();
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  // CurrentLevel is checked against the catalogue's range here, before it is used to read or write
  // progress.
  const bool knownLevel = catalog && CurrentLevel >= 0 && CurrentLevel < catalog->GetLevelCount();
  // Has to read the stored progress before SetProgress below changes it, or a first completion
  // would no longer look like one.
  if (knownLevel && catalog->GetProgress(CurrentLevel) <= 0 && prefs)
    prefs->SetInt("TutorialLevelComplite", 1);
  if (CurrentGameMode == GameMode::Arcade) {
    if (knownLevel) catalog->SetProgress(CurrentLevel, stars);
  } else {
    // Levels outside Arcade mode store their stars under the level's name instead of its index.
    PurchaseLevelKeeper::SetProgress(CurrentLevelParams.Name, stars);
  }
  if (core::Trace::Enabled())
    core::Trace::Emit(
        "stars",
        {{"stars", stars}, {"level", CurrentLevel + 1}, {"name", CurrentLevelParams.Name}});
  // A window that is already open is not opened a second time.
  if (WinWindow && !WinWindow->gameObject()->activeSelf()) {
    WinWindow->SetOpenByEvent();
    WinWindow->OpenWindow();
  }
}

// Goes straight to Win with a full score, so the camera move and the named win events of
// SetWinHere do not take place. Progress gets the score first because Win reads the stars from it.
void GameSheduler::EditorWin() {
  Score = static_cast<float>(MaxScore);
  if (Progress) Progress->SetPoints(Score);
  Win();
}

// --- continue, pause, back key --------------------------------------------------------------

void GameSheduler::Spawn() {
  // PreLose stopped the music, so it is started again here. The rest of the recovery waits for
  // spawnAfter, which leads to AfterSpawn.
  Music::Play("Game");
  if (core::Trace::Enabled())
    core::Trace::Emit("continue", {{"nextAnchor", PlayerMovement::GetNextPointIndex()}});
  if (Death) Death->CallSpawn();
}

// Undoes what the loss changed: the trail, the lose flag and the collider come back, and the tap
// counters restart in both the movement and the input manager. It does not itself enable the
// player component; it shows the tap prompt instead.
void GameSheduler::AfterSpawn() {
  if (Trail) Trail->SetActive(true);
  if (Player) Player->RecoveryWayProgress();
  isLose = false;
  SetCanLose(false);
  PlayerMovement::ResetTapCounter();
  if (Player) Player->DefinePreviousStep();
  if (UIElements) UIElements->TapOn();
  if (PlayerInputManager* input = services().Get<PlayerInputManager>()) input->ResetTapCount();
  SetCollider(Player, true);
  if (core::Trace::Enabled())
    core::Trace::Emit("respawned", {{"nextAnchor", PlayerMovement::GetNextPointIndex()}});
}

void GameSheduler::AfterPause() {
  // Holds the dot and shows the tap prompt as after a respawn, but leaves the lose flag, the trail
  // and the way progress alone, since no loss has to be undone.
  if (PlayerMovement* p = PlayerMovement::instance.get()) p->SetEnabled(false);
  PlayerMovement::ResetTapCounter();
  if (UIElements) UIElements->TapOn();
  if (PlayerInputManager* input = services().Get<PlayerInputManager>()) input->ResetTapCount();
  SetCollider(PlayerMovement::instance.get(), true);
}

void GameSheduler::LateUpdate() {
  if (!engine().input().BackKeyDown()) return;
  // An open lose window swallows the back key, so the player has to choose within that window.
  if (LoseWindow && LoseWindow->gameObject()->activeSelf()) return;
  const bool pauseOpen = PauseWindow && PauseWindow->gameObject()->activeSelf();
  const bool winOpen = WinWindow && WinWindow->gameObject()->activeSelf();
  // The first press during play opens the pause window, and a press while it or the win window is
  // open leaves for the menu.
  if (pauseOpen || winOpen)
    LoadSceneOverride::LoadScene("Menu", false);
  else if (PauseWindow)
    PauseWindow->OpenWindow();
}
