#pragma once
// The menu scene's controller: the author's start-up switches, the lock computation of the
// level tiles, the back key (one open window closes per press; with none open the game quits)
// and the test, used across the menu, whether a level tile may react to a tap.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ref.h"

class Window;
class PlayLevelWindow;
class StarsLevelsClose;
class LevelFollowObject;
class AndroidProjectConfig;

class MenuSheduler : public platform::Component {
 public:
  static platform::Ref<MenuSheduler> instance;
  // Menu taps are accepted; cleared while a list is dragged, while a window is open and by
  // the menu hint. Program-wide: the windows' own flag (Window::MenuButtonsActive).
  static bool& ButtonsActive;
  // The menu has been entered once in this run of the program.
  static bool FirstEnter;

  // The project configuration: it holds the maker's store page.
  const AndroidProjectConfig* Android = nullptr;
  // The menu's windows, in the order the back key inspects them.
  std::vector<Window*> AllWindows;
  Window* PolicyWindow = nullptr;  // privacy consent (set by the services' menu part)
  PlayLevelWindow* PlayWindow = nullptr;
  StarsLevelsClose* StarsLevel = nullptr;
  Window* LevelInfoWindow = nullptr;
  Window* StarsInfoWindow = nullptr;
  Window* LevelAdsWindow = nullptr;  // the video-locked level window
  std::vector<platform::GameObject*> UI;
  platform::GameObject* CoinsPanel = nullptr;
  // Opened on every menu entry when authored; the menu authors none: the tutorial's start window
  // and hint mode guide a new player instead.
  Window* NextLevelWindowTutorial = nullptr;
  LevelFollowObject* Follow = nullptr;
  // The extra packs' own page: not a window (its tiles take taps), but the back key closes it.
  platform::GameObject* ExtraLevelsPage = nullptr;
  bool OpenAllLevels = false;
  bool ClearAllProgress = false;
  int CurrentLevel = 0;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // True without a menu controller; otherwise only while no menu window is open.
  static bool isClickable();
  // Whether a tile may react to a tap now (both menu flags).
  static bool TapsAllowed() { return ButtonsActive && isClickable(); }
  int GetCurrentLevel() const { return CurrentLevel; }
  // Puts every main tile into its state and answers the level to play next.
  int CheckOpen();
  void More();
};
