/*
 * Plays a scripted session of the game's menu from command-line options, at a fixed 60 frames per
 * game second. The options become a list of timed actions sorted by start time; RunMenu boots an
 * engine, loads the chosen scene and steps it until the time is up or the game asks to quit. A
 * MenuSession sits between the two: before a frame it turns due actions into pointer, text and
 * back input, and after the frame it looks at the scene and queues input for the next one. Results
 * leave as trace events, which MenuSimMain prints one per line.
 */
#include "app/menu_sim.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/autoplay_bot.h"
#include "app/game_boot.h"
#include "app/number_arg.h"
#include "app/progress_notice.h"
#include "app/sim_boost.h"
#include "app/skin_option.h"
#include "core/trace.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/level_random.h"
#include "levels/pellmar_level.h"
#include "levels/purchase_level.h"
#include "levels/purchase_level_keeper.h"
#include "menu/chapters_control.h"
#include "menu/extra_level.h"
#include "menu/level_object.h"
#include "menu/load_scene_override.h"
#include "menu/main_chapters_control.h"
#include "menu/menu_sheduler.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/gameplay_config.h"
#include "services/privacy_policy.h"
#include "ui/window_end.h"
#include "ui/window_lose.h"

namespace lumivo {

namespace {

// Game time is the frame count times this step, never the wall clock, so an action at 1.5 seconds
// belongs to frame 90.
constexpr double kFrame = 1.0 / 60.0;
// Game seconds: past any menu walk, short of a run that goes on for hours.
constexpr double kMaxSeconds = 3600;

// "X,Y" or "X1,Y1,X2,Y2" before "@T".
core::Result<MenuSimOptions::Action> ParseAt(const std::string& option, const std::string& v,
                                             int numbers) {
  MenuSimOptions::Action a;
  const std::size_t at = v.rfind('@');
  if (at == std::string::npos)
    return core::Fail("lumivo sim: " + option + " wants ...@SECONDS (e.g. 540,960@1.5)");
  auto t = NumberArg::Real(option, v.substr(at + 1), 0, kMaxSeconds);
  if (!t) return core::Fail("lumivo sim: " + t.error());
  a.at = t.value();
  const std::string head = v.substr(0, at);
  std::vector<float> xs;
  std::size_t start = 0;
  // The test is <= so that a trailing comma counts: in "1,2," the last round starts at 4, the
  // length, and hands an empty piece to the number parser instead of dropping it.
  while (start <= head.size()) {
    const std::size_t comma = head.find(',', start);
    auto n = NumberArg::Real(
        option, head.substr(start, comma == std::string::npos ? std::string::npos : comma - start),
        -1e5, 1e5);
    if (!n) return core::Fail("lumivo sim: " + n.error());
    xs.push_back(static_cast<float>(n.value()));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Must come before the indexing below: xs[0] to xs[3] exist only once the count is known to
  // match, and the callers ask for 2 or 4.
  if (static_cast<int>(xs.size()) != numbers)
    return core::Fail("lumivo sim: " + option + " wants " + std::to_string(numbers) +
                      " numbers before @");
  a.from = {xs[0], xs[1]};
  if (numbers == 4) a.to = {xs[2], xs[3]};
  return a;
}

// "TEXT@SECONDS": a non-empty text and the game time it comes at.
core::Result<MenuSimOptions::Action> ParseNamedAt(const std::string& option, const std::string& v,
                                                  const std::string& form) {
  // Searching from the end lets the text hold an "@" itself: "a@b@4" is the text "a@b" at 4
  // seconds.
  const std::size_t at = v.rfind('@');
  if (at == std::string::npos || at == 0)
    return core::Fail("lumivo sim: " + option + " wants " + form);
  auto t = NumberArg::Real(option, v.substr(at + 1), 0, kMaxSeconds);
  if (!t) return core::Fail("lumivo sim: " + t.error());
  MenuSimOptions::Action a;
  a.at = t.value();
  a.name = v.substr(0, at);
  return a;
}

// What a tile shows, as the event stream names it.
const char* TileState(const LevelObject& t) {
  // The first match wins, so the order is part of the result: a broken tile is reported as broken
  // even if it is locked too, and the two special locks come before the plain one.
  if (t.Broken) return "broken";
  if (t.LockedWithStars) return "star_locked";
  if (t.LockedWithAd) return "video_locked";
  if (t.Locked) return "locked";
  return t.GetParams().Stars > 0 ? "completed" : "open";
}

// Keeps references to the options and the engine, so both must outlive it. The order in a frame is
// TakeUps, Events, then Back and TakeText, then the engine's frame, then AfterFrame.
class MenuSession {
 public:
  MenuSession(const MenuSimOptions& o, platform::Engine& e) : o_(o), e_(e) {}

  // Has to run before the first scene is loaded, or that scene gets neither its trace event nor
  // its menu report. The handler captures this, so no scene may load once the session is gone.
  void Start() {
    e_.sceneLoaded.Add([this](platform::Scene& s) {
      core::Trace::Emit("scene", {{"name", s.name()}});
      // Only a flag is set here; AfterFrame builds the report when the scene has had a frame to
      // run.
      reportMenu_ = s.name() == "Menu";
      homeAt_ = -1;
      if (s.name() == "Game" && !o_.autoplay.empty()) {
        // Green needs no test of its own, since the option parser lets through just green, orange
        // and red.
        Zones::ZonesType target = Zones::ZonesType::Green;
        if (o_.autoplay == "orange") target = Zones::ZonesType::Orange;
        if (o_.autoplay == "red") target = Zones::ZonesType::Red;
        bot_ = std::make_unique<AutoplayBot>(target, scenes::GameplayConfig::Get());
      } else {
        // Loading a scene other than Game drops the bot, so it cannot press into the menu; a later
        // Game scene gets a fresh one.
        bot_.reset();
      }
    });
  }

  // This frame's pointer events.
  std::vector<platform::PointerEvent> Events(double now) {
    std::vector<platform::PointerEvent> out;
    // Cleared before the due actions begin, because one of them may set it again; a back press
    // thus lasts a single frame.
    back_ = false;
    // The actions are sorted by time, so one index is enough, and several due together all begin
    // in this frame. The small margin covers rounding: a frame time a hair below 1.5 still starts
    // an action set for 1.5, not one frame late.
    while (next_ < o_.actions.size() && o_.actions[next_].at <= now + 1e-9)
      Begin(o_.actions[next_++]);
    if (dragFrame_ >= 0) {
      // A drag spans 16 frames: Down at step 0, Move at steps 1 to 15, and Up in the same frame as
      // the last Move. From x = 100 to x = 400, step 5 is at 100 + 300 * 5 / 15 = 200.
      constexpr int kDragFrames = 15;
      const float k = static_cast<float>(dragFrame_) / kDragFrames;
      const glm::vec2 p = drag_.from + (drag_.to - drag_.from) * k;
      if (dragFrame_ == 0)
        out.push_back({platform::PointerEvent::Type::Down, 0, p});
      else
        out.push_back({platform::PointerEvent::Type::Move, 0, p});
      if (dragFrame_ == kDragFrames) {
        out.push_back({platform::PointerEvent::Type::Up, 0, drag_.to});
        dragFrame_ = -1;
      } else {
        ++dragFrame_;
      }
    }
    // Holds taps from actions begun above as well as those AfterFrame queued in the previous
    // frame. A tap goes down now and its point moves to ups_, so the release comes one frame
    // later.
    for (glm::vec2 p : pendingTaps_) {
      core::Trace::Emit("press", {{"x", p.x}, {"y", p.y}});
      out.push_back({platform::PointerEvent::Type::Down, 0, p});
      ups_.push_back(p);
    }
    pendingTaps_.clear();
    // The bot's wish was worked out in the previous AfterFrame. It presses as pointer 1, apart
    // from the scripted taps and drags on pointer 0.
    if (botWants_)
      out.push_back(
          {platform::PointerEvent::Type::Down, 1, glm::vec2(o_.width * 0.5f, o_.height * 0.5f)});
    return out;
  }
  // Releases of last frame's taps go first in this frame.
  std::vector<platform::PointerEvent> TakeUps() {
    // Must be called before Events, which adds this frame's taps to ups_; the other way round a
    // tap would be pressed and released in one frame.
    std::vector<platform::PointerEvent> out;
    for (glm::vec2 p : ups_) out.push_back({platform::PointerEvent::Type::Up, 0, p});
    ups_.clear();
    return out;
  }
  bool Back() const { return back_; }
  // This frame's typing, for the field that has the keyboard.
  std::vector<platform::TextEvent> TakeText() { return std::move(typed_); }

  // Looks at the scene the frame has left behind. Taps queued from here go out with the next call
  // of Events.
  void AfterFrame(double now) {
    if (reportMenu_) ReportMenu();
    if (pendingTile_) AimAtTile();
    if (agreeStep_ > 0) AgreeToPolicy();
    GameSheduler* g = GameSheduler::instance.get();
    // The bot is given game time: at a time scale of 0.5 the step is 1/120 second, and while the
    // game is paused it is 0. Without a scheduler or a bot the wish is cleared.
    botWants_ = g && bot_ && bot_->WantsPress(kFrame * std::max(0.0, e_.time().timeScale));
    if (!g || !bot_) return;
    if (o_.autoplayBoost) SimBoost::PressWhenCharged();
    // After a run the player goes home: a second for the window, then its Home button.
    const bool won = g->WinWindow && g->WinWindow->gameObject()->activeSelf();
    const bool lost = g->LoseWindow && g->LoseWindow->gameObject()->activeSelf();
    // A negative homeAt_ means no trip home is planned, so the time is set once and not pushed
    // back while the window stays open. A window first seen at 12.0 leads home at 13.0.
    if ((won || lost) && homeAt_ < 0) homeAt_ = now + 1.0;
    if (homeAt_ >= 0 && now >= homeAt_) {
      homeAt_ = -1;
      // Dropping the bot also ends this branch: the check above returns early without one, so Home
      // is not called again while the window is still active.
      bot_.reset();
      if (won)
        g->WinWindow->Home();
      else
        g->LoseWindow->Home();
    }
  }

 private:
  // Presses, drags, back, typing and button taps take effect in the frame being built, since
  // Events calls this before it collects its events. Agree and the tile taps only set state that
  // AfterFrame works on.
  void Begin(const MenuSimOptions::Action& a) {
    using K = MenuSimOptions::Action::Kind;
    switch (a.kind) {
      case K::Press:
        pendingTaps_.push_back(a.from);
        break;
      case K::Drag:
        drag_ = a;
        dragFrame_ = 0;
        core::Trace::Emit("drag",
                          {{"x1", a.from.x}, {"y1", a.from.y}, {"x2", a.to.x}, {"y2", a.to.y}});
        break;
      case K::Back:
        back_ = true;
        core::Trace::Emit("back");
        break;
      case K::Type:
        Type(a.name);
        break;
      case K::Agree:
        agreeStep_ = 1;
        break;
      case K::TapButton:
        TapButton(a.name);
        break;
      case K::TapLevel:
      case K::TapExtra:
        // A copy is kept because the search may take several frames. There is one slot, so a new
        // tile tap replaces one that is still being aimed.
        pendingTile_ = std::make_unique<MenuSimOptions::Action>(a);
        aimFrames_ = 0;
        break;
    }
  }

  // Keyboard text as the platform delivers it: letters as text, "\b" as a backspace key,
  // "\n" as the return key.
  void Type(const std::string& text) {
    core::Trace::Emit("type", {{"text", text}, {"focused", e_.input().textInputWanted()}});
    // Collects plain characters until a key interrupts them, so the order is kept: ab\bc becomes
    // the text "ab", a Backspace key and the text "c".
    std::string run;
    auto flush = [&] {
      if (!run.empty()) typed_.push_back({platform::TextEvent::Type::Text, run});
      run.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A backslash before another character, or at the very end, is ordinary text.
      if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'b' || text[i + 1] == 'n')) {
        flush();
        // The ++i steps over the letter of the escape, which would otherwise be typed as well.
        typed_.push_back(
            {platform::TextEvent::Type::Key,
             {},
             text[++i] == 'b' ? platform::EditKey::Backspace : platform::EditKey::Return});
      } else {
        run += text[i];
      }
    }
    flush();
  }

  // Levels in the options count from 1 and GetLevel from 0, so --tap-level 3 looks for an Arcade
  // tile whose GetLevel is 2. Extra levels are matched by their exact name. Null means there is no
  // such tile.
  platform::GameObject* FindTile(const MenuSimOptions::Action& a) {
    if (a.kind == MenuSimOptions::Action::Kind::TapLevel) {
      for (LevelObject* t : e_.FindObjectsOfType<LevelObject>(true))
        if (t->Mode == GameSheduler::GameMode::Arcade && t->GetLevel() == a.level - 1)
          return t->gameObject();
    } else {
      for (ExtraLevel* t : e_.FindObjectsOfType<ExtraLevel>(true))
        if (t->GetParams().Name == a.name) return t->gameObject();
    }
    return nullptr;
  }

  // Brings the tile on screen (as a player's scrolling would), then taps its centre.
  void AimAtTile() {
    // Looked up afresh in every attempt, so no tile pointer is kept across frames in which the
    // scene may change.
    platform::GameObject* tile = FindTile(*pendingTile_);
    if (!tile) {
      core::Trace::Emit("press_missed", {{"reason", "no such tile in this scene"}});
      pendingTile_.reset();
      return;
    }
    auto* ui = e_.GetSystem<platform::ui::UISystem>();
    auto* rt = tile->GetComponent<platform::ui::RectTransform>();
    // The tile stays pending here, and the next frame tries again.
    if (!ui || !rt) return;
    // Brings the rectangles up to date before one is read.
    ui->Layout(e_);
    const platform::ui::Rect r = rt->ScreenRect();
    const glm::vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Counts as on screen when its centre lies in the middle 70 percent of the height: with 1920
    // pixels, between 288 and 1632. The margins keep the tap away from the top and bottom edges.
    const bool onScreen =
        tile->activeInHierarchy() && c.y > o_.height * 0.15f && c.y < o_.height * 0.85f;
    // Scrolling happens on the first attempt alone; later ones just measure again.
    if (!onScreen && aimFrames_ == 0) {
      if (auto* list = MainChaptersControl::instance.get()) {
        list->SkipMovement();
        if (pendingTile_->kind == MenuSimOptions::Action::Kind::TapLevel) {
          list->ChooseLevelImmediately(pendingTile_->level - 1);
        } else if (auto* view = list->GetCurrentScrollGroup(); view && view->content) {
          // An extra tile: put it in the middle of the view by its place in the content.
          view->StopMovement();
          // The height that does not fit in the view, which is the distance it can scroll. Content
          // of 5000 in a view of 1800 leaves 3200.
          const float hidden = view->content->rect().height -
                               view->GetComponent<platform::ui::RectTransform>()->rect().height;
          // Content no taller than the view cannot scroll, and the division below needs a value
          // above zero.
          if (hidden > 0) {
            // Goes from the tile's own space to the canvas and from there into the content's
            // space, which gives the tile's origin in content coordinates.
            const glm::mat3 toContent =
                glm::inverse(view->content->LocalToCanvas()) * rt->LocalToCanvas();
            const float y = (toContent * glm::vec3(0, 0, 1)).y;
            const float viewH = view->GetComponent<platform::ui::RectTransform>()->rect().height;
            // Half a view is taken off so that the tile lands in the middle: y = 2500 gives (2500
            // - 900) / 3200 = 0.5. The clamp handles tiles near either end, which cannot be
            // centred.
            view->SetVerticalNormalizedPosition(
                std::clamp((y - viewH * 0.5f) / hidden, 0.0f, 1.0f));
          }
        }
      }
    }
    // The centre was measured before any scrolling, so a tile found off screen waits for at least
    // another frame. After 30 attempts, half a second, the tap goes to wherever the tile is.
    if (!onScreen && ++aimFrames_ < 30) return;  // a few frames for the culling to follow
    pendingTaps_.push_back(c);
    pendingTile_.reset();
  }

  // A press in the middle of the shown button of that object name.
  void TapButton(const std::string& name) {
    // The first active button with that name wins. This runs inside Events, so the tap goes out in
    // the same frame.
    for (platform::ui::Button* b : e_.FindObjectsOfType<platform::ui::Button>()) {
      platform::GameObject* go = b->gameObject();
      auto* rt = go->GetComponent<platform::ui::RectTransform>();
      if (go->name() != name || !go->activeInHierarchy() || !rt) continue;
      if (auto* ui = e_.GetSystem<platform::ui::UISystem>()) ui->Layout(e_);
      const platform::ui::Rect r = rt->ScreenRect();
      pendingTaps_.push_back({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
      return;
    }
    // A miss is traced and the run goes on; it does not count as an error of the run.
    core::Trace::Emit("press_missed", {{"reason", "no button \"" + name + "\" shown"}});
  }

  // The consent window as a player answers it: tick the box, then press Agree once the tick
  // has landed (the button wakes up with it).
  void AgreeToPolicy() {
    // Called after each frame while agreeStep_ is above 0. If step 1 runs after frame 10, the box
    // is pressed in frame 11 and released in frame 12, and Agree is queued after frame 12 and
    // pressed in frame 13.
    PrivacyPolicy* policy = PrivacyPolicy::instance.get();
    platform::ui::Toggle* tick = policy ? policy->AgreeTggl : nullptr;
    platform::ui::Button* agree = policy ? policy->AgreeButton : nullptr;
    if (!tick || !agree || !agree->gameObject()->activeInHierarchy()) {
      core::Trace::Emit("press_missed", {{"reason", "no privacy window open"}});
      // Gives up at once, so the miss is traced a single time.
      agreeStep_ = 0;
      return;
    }
    // A tap on a ticked box would untick it, so this goes straight to the Agree button.
    if (agreeStep_ == 1 && tick->isOn()) agreeStep_ = 3;  // already ticked
    if (agreeStep_ == 2) {                                // the tick's release lands this frame
      agreeStep_ = 3;
      return;
    }
    auto* ui = e_.GetSystem<platform::ui::UISystem>();
    platform::GameObject* target = agreeStep_ == 1 ? tick->gameObject() : agree->gameObject();
    auto* rt = target->GetComponent<platform::ui::RectTransform>();
    // The step is left as it is, so the same tap is tried again after the next frame.
    if (!ui || !rt) return;
    ui->Layout(e_);
    const platform::ui::Rect r = rt->ScreenRect();
    pendingTaps_.push_back({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    agreeStep_ = agreeStep_ == 1 ? 2 : 0;
  }

  void ReportMenu() {
    // Cleared first, so there is at most one report per load of the Menu scene, even when no menu
    // scheduler is found.
    reportMenu_ = false;
    MenuSheduler* menu = MenuSheduler::instance.get();
    if (!menu) return;
    std::vector<LevelObject*> tiles = e_.FindObjectsOfType<LevelObject>(true);
    // Sorted by level so that the list does not depend on the order in which the engine finds its
    // objects.
    std::sort(tiles.begin(), tiles.end(),
              [](auto* a, auto* b) { return a->GetLevel() < b->GetLevel(); });
    std::string list = "[";
    for (LevelObject* t : tiles) {
      // The list starts as "[", so a length above 1 means an entry is already there and needs a
      // comma after it.
      if (list.size() > 1) list += ',';
      // Levels are written counting from 1, the same numbers --tap-level takes. The state is one
      // of TileState's fixed words and can stand between quotes as it is, while the names below go
      // through AppendString.
      list += "{\"level\":" + std::to_string(t->GetLevel() + 1) + ",\"state\":\"" + TileState(*t) +
              "\",\"stars\":" + std::to_string(t->GetParams().Stars) + "}";
    }
    list += "]";
    std::string extras = "[";
    // The packs inside the main path (the packs' own page lists them again).
    std::vector<ExtraLevel*> inPath;
    if (MainChaptersControl* main = MainChaptersControl::instance.get())
      if (platform::ui::ScrollRect* view = main->GetCurrentScrollGroup(); view && view->content)
        inPath = view->content->gameObject()->GetComponentsInChildren<ExtraLevel>(true);
    for (ExtraLevel* t : inPath) {
      if (extras.size() > 1) extras += ',';
      extras += "{\"name\":";
      core::Trace::AppendString(extras, t->GetParams().Name);
      extras += ",\"pack\":";
      core::Trace::AppendString(extras, t->GetLevel());
      extras += ",\"stars\":" + std::to_string(t->GetParams().Stars) + "}";
    }
    extras += "]";
    // Both lists are finished JSON arrays, so they are passed as raw fields and not as strings.
    core::Trace::Emit("menu", {{"current", menu->GetCurrentLevel() + 1},
                               core::TraceField::Raw("tiles", list),
                               core::TraceField::Raw("extras", extras)});
  }

  const MenuSimOptions& o_;
  platform::Engine& e_;
  // Index of the first action that has not begun; it only moves forward.
  std::size_t next_ = 0;
  // Taps to press in the next batch of events, and taps already pressed that wait for their
  // release.
  std::vector<glm::vec2> pendingTaps_, ups_;
  std::vector<platform::TextEvent> typed_;
  MenuSimOptions::Action drag_;
  // Step of the running drag, 0 to 15, or -1 when there is none.
  int dragFrame_ = -1;
  bool back_ = false;
  bool reportMenu_ = false;
  std::unique_ptr<MenuSimOptions::Action> pendingTile_;
  int agreeStep_ = 0;  // 1 tick the box, 2 wait for its release, 3 press Agree
  // Attempts made so far to bring the pending tile on screen.
  int aimFrames_ = 0;
  std::unique_ptr<AutoplayBot> bot_;
  bool botWants_ = false;
  // Game time at which to press Home after a run, or -1 when none is planned.
  double homeAt_ = -1;
};

// A tap on a level the catalog does not have would be a silent no-op: named as an error.
std::string UnknownLevels(const MenuSimOptions& o) {
  // With no level catalog the count is 0, so any --tap-level is refused. An empty return value
  // means that all the levels exist.
  const int mainLevels = PellmarLevel::instance ? PellmarLevel::instance->GetLevelCount() : 0;
  for (const auto& a : o.actions) {
    if (a.kind == MenuSimOptions::Action::Kind::TapLevel && a.level > mainLevels)
      return "--tap-level " + std::to_string(a.level) + ": there is no main level " +
             std::to_string(a.level) + " (the game has " + std::to_string(mainLevels) + ")";
    if (a.kind == MenuSimOptions::Action::Kind::TapExtra) {
      bool known = false;
      for (const PurchaseLevel& pack : PurchaseLevelKeeper::GetLevels())
        for (const LevelParams& l : pack.Levels) known = known || l.Name == a.name;
      if (!known) return "--tap-extra " + a.name + ": there is no extra level of that name";
    }
  }
  return {};
}

}  // namespace

// Finding the flag anywhere among the arguments is enough; its value is checked by the parser.
bool IsMenuSim(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--scene") != args.end();
}

// Stops at the first bad option and returns its message. Action options add up when repeated; for
// the other options that take a value, the last one given wins.
core::Result<MenuSimOptions> ParseMenuSimOptions(const std::vector<std::string>& args) {
  MenuSimOptions o;
  using K = MenuSimOptions::Action::Kind;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& k = args[i];
    // The one option without a value, so it is handled before the next argument is taken as one.
    if (k == "--autoplay-boost") {
      o.autoplayBoost = true;
      continue;
    }
    // Checked before the name is looked at, so an unknown option in last place is reported as
    // needing a value.
    if (i + 1 >= args.size()) return core::Fail("lumivo sim: " + k + " needs a value");
    const std::string& v = args[++i];
    if (k == "--scene") {
      if (v != "Menu" && v != "Splash")
        return core::Fail("lumivo sim: --scene wants Menu or Splash");
      o.scene = v;
    } else if (k == "--press" || k == "--drag") {
      auto a = ParseAt(k, v, k == "--press" ? 2 : 4);
      if (!a) return core::Fail(a.error());
      a->kind = k == "--press" ? K::Press : K::Drag;
      o.actions.push_back(*a);
    } else if (k == "--back") {
      auto t = NumberArg::Real(k, v, 0, kMaxSeconds);
      if (!t) return core::Fail("lumivo sim: " + t.error());
      MenuSimOptions::Action a;
      a.kind = K::Back;
      a.at = t.value();
      o.actions.push_back(a);
    } else if (k == "--tap-button" || k == "--type") {
      const bool button = k == "--tap-button";
      auto a = ParseNamedAt(
          k, v, button ? "NAME@SECONDS (e.g. Play@6)" : "TEXT@SECONDS (e.g. \"Nice game@4\")");
      if (!a) return core::Fail(a.error());
      a->kind = button ? K::TapButton : K::Type;
      o.actions.push_back(*a);
    } else if (k == "--agree") {
      auto t = NumberArg::Real(k, v, 0, kMaxSeconds);
      if (!t) return core::Fail("lumivo sim: " + t.error());
      MenuSimOptions::Action a;
      a.kind = K::Agree;
      a.at = t.value();
      o.actions.push_back(a);
    } else if (k == "--tap-level" || k == "--tap-extra") {
      const std::size_t at = v.rfind('@');
      if (at == std::string::npos)
        return core::Fail("lumivo sim: " + k + " wants LEVEL@SECONDS (e.g. 3@1.5)");
      auto t = NumberArg::Real(k, v.substr(at + 1), 0, kMaxSeconds);
      if (!t) return core::Fail("lumivo sim: " + t.error());
      MenuSimOptions::Action a;
      a.at = t.value();
      if (k == "--tap-level") {
        // Checks the range of the number only; whether the game has that level is found out in
        // RunMenu, after booting.
        auto n = NumberArg::Int(k, v.substr(0, at), 1, 1000000);
        if (!n) return core::Fail("lumivo sim: " + n.error());
        a.kind = K::TapLevel;
        a.level = static_cast<int>(n.value());
      } else {
        a.kind = K::TapExtra;
        a.name = v.substr(0, at);
        if (a.name.empty())
          return core::Fail("lumivo sim: --tap-extra wants a level name before @");
      }
      o.actions.push_back(a);
    } else if (k == "--autoplay") {
      if (v != "green" && v != "orange" && v != "red")
        return core::Fail("lumivo sim: --autoplay wants green, orange or red");
      o.autoplay = v;
    } else if (k == "--max-seconds") {
      auto t = NumberArg::Real(k, v, 0.001, kMaxSeconds);
      if (!t) return core::Fail("lumivo sim: " + t.error());
      o.maxSeconds = t.value();
    } else if (k == "--prefs") {
      o.prefsPath = v;
    } else if (k == "--now") {
      if (!platform::Device::ParseUtc(v))
        return core::Fail("lumivo sim: --now wants an ISO-8601 UTC time");
      o.now = v;
    } else if (k == "--skin") {
      if (v.empty()) return core::Fail("lumivo sim: --skin wants a skin's name");
      o.skin = v;
    } else if (k == "--seed") {
      // The upper limit is 2^32 - 1, the largest 32-bit unsigned value, so the cast below does not
      // change the number.
      auto n = NumberArg::Int(k, v, 0, 4294967295LL);
      if (!n) return core::Fail("lumivo sim: " + n.error());
      o.seed = static_cast<unsigned>(n.value());
    } else if (k == "--size") {
      auto s = NumberArg::WxH(k, v, 8192);
      if (!s) return core::Fail("lumivo sim: " + s.error());
      o.width = s->width;
      o.height = s->height;
    } else {
      return core::Fail("lumivo sim: unknown option " + k + " with --scene");
    }
  }
  // Events walks the list with a single index and relies on this order. The sort is stable, so
  // actions with equal times begin in the order they were given.
  std::stable_sort(o.actions.begin(), o.actions.end(),
                   [](const auto& a, const auto& b) { return a.at < b.at; });
  return o;
}

MenuSimResult RunMenu(const MenuSimOptions& options,
                      const std::function<void(std::string_view)>& sink) {
  MenuSimResult result;
  platform::Engine engine;
  engine.AddSystem<platform::Physics2D>(engine);
  engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
  auto* ui = engine.AddSystem<platform::ui::UISystem>(nullptr, nullptr);
  ui->SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  auto prefs = options.prefsPath.empty() ? std::make_unique<platform::PreferenceStore>()
                                         : platform::PreferenceStore::Open(options.prefsPath);
  platform::Device device;
  if (!options.now.empty())
    if (auto at = platform::Device::ParseUtc(options.now))
      device.SetClock(platform::Device::FixedClock(at.value()));
  LevelRandom::Seed(options.seed);
  // Installed before booting, so that preference writes made during the boot are traced too. The
  // clock captures the engine by reference and is taken out again at the end, before the engine is
  // destroyed.
  if (sink) {
    core::Trace::SetSink(sink);
    core::Trace::SetClock([&engine] { return engine.time().unscaledTime; });
    prefs->SetWriteObserver([](const platform::PreferenceWrite& w) {
      // Both tables are indexed by enum value, so their order must follow the enums of
      // PreferenceWrite; a new enumerator needs a new entry here.
      static const char* kinds[] = {"int", "float", "string", "delete", "deleteAll"};
      static const char* outcomes[] = {"file", "memory", "failed", "refused"};
      core::Trace::Emit("pref", {{"kind", kinds[static_cast<int>(w.kind)]},
                                 {"key", w.key},
                                 {"value", w.value},
                                 {"stored", outcomes[static_cast<int>(w.outcome)]}});
    });
  }
  {
    MenuSession session(options, engine);
    BootEngine(engine, *prefs, device);
    // Comes after the boot because it reads the level catalogs; before that the main catalog could
    // still be null, and valid levels would be refused.
    result.error = UnknownLevels(options);
    if (result.error.empty() && !options.skin.empty())
      if (auto worn = WearSkin(*prefs, options.skin); !worn) result.error = worn.error();
    session.Start();
    // An error skips the scene and makes the cap 0, so no frame runs, but the "end" event below is
    // still emitted, with 0 frames.
    if (result.error.empty()) LoadSceneOverride::LoadScene(options.scene, false);
    // The extra frame lets an action set for the very last moment begin: 10 seconds give 601
    // frames, and frame 600 starts at 10.0.
    const long cap = result.error.empty() ? static_cast<long>(options.maxSeconds * 60.0) + 1 : 0;
    ProgressWatch watch;
    while (result.frames < cap && !device.QuitRequested()) {
      // Multiplied from the frame count instead of summed up, so rounding errors do not pile up
      // over a long run.
      const double now = static_cast<double>(result.frames) * kFrame;
      std::vector<platform::PointerEvent> events = session.TakeUps();
      for (auto& ev : session.Events(now)) events.push_back(ev);
      // Back and TakeText are read after Events, since that call begins the actions that fill
      // them.
      engine.input().BeginFrame(std::move(events), session.Back());
      engine.input().SetTextEvents(session.TakeText());
      engine.Frame(kFrame);
      prefs->Pump();
      watch.Update(*prefs, device);
      ++result.frames;
      // The frame has advanced the game by one step, so the session is given the time at its end.
      session.AfterFrame(now + kFrame);
    }
    result.quit = device.QuitRequested();
    if (platform::Scene* s = engine.activeScene()) result.scene = s->name();
    if (prefs->PendingWrites() > 0) prefs->Flush();  // their reports before "end"
    core::Trace::Emit("end", {{"scene", result.scene},
                              {"quit", result.quit},
                              {"frames", result.frames},
                              {"pending", prefs->PendingWrites()}});
    // Done inside the block, while the session that the scene handler points to is still alive.
    engine.UnloadAll();
  }
  // The trace outlives this call, while the sink and the clock refer to things that end with it or
  // with the caller.
  core::Trace::SetSink(nullptr);
  core::Trace::SetClock(nullptr);
  prefs->SetWriteObserver(nullptr);
  return result;
}

// Exit codes: 2 for options that do not parse, 1 for a run that reported an error, 0 otherwise.
// Trace lines go to stdout and messages to stderr.
int MenuSimMain(const std::vector<std::string>& args) {
  auto o = ParseMenuSimOptions(args);
  if (!o) {
    std::fprintf(stderr, "%s\n", o.error().c_str());
    return 2;
  }
  MenuSimResult r = RunMenu(o.value(), [](std::string_view line) {
    // Written by length, because a string_view need not end in a zero byte.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  });
  // Flushed first, so that the trace comes before the error message when both streams go to the
  // same place.
  std::fflush(stdout);
  if (!r.error.empty()) {
    std::fprintf(stderr, "lumivo sim: %s\n", r.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace lumivo
