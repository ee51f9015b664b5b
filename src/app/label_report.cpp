/*
 * Takes one headless App through a table of screens and windows, in one or more languages, and
 * reports how the visible labels fit. CollectLabels reaches a screen, lets frames pass and hands
 * the labels it keeps to MeasureLabel, which renders the text again at its drawn size and compares
 * the ink with the label's box and the plate behind it. SumLabels then counts the findings of the
 * whole run. Preferences and language set for one screen stay on the App until they are set again,
 * and the game must be booted before the first screen is collected.
 */
#include "app/label_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "app/game_boot.h"
#include "app/number_arg.h"
#include "app/shot_window.h"
#include "locale/localizator.h"
#include "locale/localized_text.h"
#include "menu/menu_sheduler.h"
#include "platform/backend.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "ui/rounded_image.h"
#include "ui/window.h"
#include "ui/window_lose.h"

namespace lumivo {

namespace {

using platform::ui::Text;

// The names in `open` do two jobs: OpenInTurn opens them, and CollectLabels later searches the
// same string for window object names to decide whose labels count. A new entry therefore needs
// the object's own name, and the table's order is the order of the report.
struct ScreenWay {
  const char* screen;
  int level;         // 0: the menu, else this main level is running
  const char* open;  // windows opened in turn (empty: the bare scene)
};

// Level 4: past the tutorial, with a continue offer and a doubling offer to show.
const ScreenWay kScreens[] = {
    {"menu", 0, ""},
    {"settings", 0, "SettingsWindow"},
    {"languages", 0, "SettingsWindow,Dropdown"},
    {"skins", 0, "SkinsScreen"},
    {"packs", 0, "ExtraLevelsPage"},
    {"level_start", 0, "PlayLevelWindow"},
    {"level_info", 0, "LevelInfoWindow"},
    {"stars_info", 0, "StarsInfoWindow"},
    {"ads_icon", 0, "AdsIconWindow"},
    {"level_ads", 0, "LevelAdsWindow"},
    {"not_enough_coins", 0, "NotEnoughCoinsWindow"},
    {"privacy", 0, "PrivacyWindow"},
    {"rate", 0, "RateWindow"},
    {"begin_tutorial", 0, "BeginTutorialWindow"},
    {"hud", 4, ""},
    {"pause", 4, "PauseWindow"},
    {"lose", 4, "LoseWindow"},
    {"win", 4, "WinWindow"},
    {"energy", 4, "EnergyWindow"},
    {"add_coins", 4, "AddCoinsWindow"},
};

std::string PathOf(const platform::GameObject* go) {
  std::string path;
  for (const platform::Transform* t = &go->transform(); t; t = t->parent())
    path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  return path;
}

// No roots means no restriction, which is how a bare scene is reported whole. The walk starts at
// the object itself, so a root counts as under itself.
bool Under(const platform::GameObject* go, const std::vector<platform::GameObject*>& roots) {
  if (roots.empty()) return true;
  for (const platform::Transform* t = &go->transform(); t; t = t->parent())
    if (std::find(roots.begin(), roots.end(), t->gameObject()) != roots.end()) return true;
  return false;
}

// Inside a rounded rectangle (screen pixels, y down) with `margin` to spare.
bool InsideRounded(glm::vec2 p, const platform::ui::Rect& r, float radius, float margin) {
  const float x0 = r.x + margin, y0 = r.y + margin;
  const float x1 = r.x + r.width - margin, y1 = r.y + r.height - margin;
  if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) return false;
  // The radius is capped at half the shorter side and then loses the margin too, so the corner
  // centres stay where they were. A 200 by 60 pill with radius 50 and margin 1 gives min(50, 30) -
  // 1 = 29, a fully round end on the 58 pixels left.
  const float rad = std::max(0.0f, std::min(radius, std::min(r.width, r.height) * 0.5f) - margin);
  // The nearest point of the inner core, the rectangle the corner centres span. Beside a straight
  // edge the distance to it can't exceed the radius, so only points out in a corner fail; the 0.01
  // absorbs rounding.
  const float cx = std::clamp(p.x, x0 + rad, x1 - rad), cy = std::clamp(p.y, y0 + rad, y1 - rad);
  return glm::length(p - glm::vec2(cx, cy)) <= rad + 0.01f;
}

// The label of a button in a row of buttons (one centre line, under one parent or one level
// further down): the row's name and line.
std::string BarOf(const platform::GameObject* go) {
  const platform::Transform* t = go->transform().parent();
  // Looks for the button at most two levels above the label, and the first one found settles the
  // answer: a button outside a row gives an empty bar instead of a search further up.
  for (int up = 0; t && up < 2; ++up, t = t->parent()) {
    if (!t->gameObject()->GetComponent<platform::ui::Button>()) continue;
    auto* rt = t->gameObject()->GetComponent<platform::ui::RectTransform>();
    if (!rt) return "";
    const float line = rt->ScreenRect().center().y;
    const platform::Transform* row = t->parent();
    // Tries the button's parent, then its grandparent, as the row. The label's own button is
    // counted as well, so two means one neighbour whose centre line is less than a pixel away.
    for (int level = 0; row && level < 2; ++level, row = row->parent()) {
      int buttons = 0;
      for (auto* b : row->gameObject()->GetComponentsInChildren<platform::ui::Button>(false)) {
        auto* brt = b->GetComponent<platform::ui::RectTransform>();
        const platform::Transform* p = b->transform().parent();
        const bool near = p == row || (p && p->parent() == row);
        if (near && brt && std::abs(brt->ScreenRect().center().y - line) < 1) ++buttons;
      }
      // The rounded line is part of the name, so two rows under one parent stay apart, such as
      // "Panel@812" and "Panel@964".
      if (buttons >= 2) return PathOf(row->gameObject()) + "@" + std::to_string(std::lround(line));
    }
    return "";
  }
  return "";
}

void Steps(App& app, int n) {
  for (int i = 0; i < n; ++i) app.Step();
}

}  // namespace

LabelLine MeasureLabel(platform::TextRenderer& renderer, Text& t) {
  LabelLine l;
  if (auto* lt = t.gameObject()->GetComponent<LocalizedText>()) l.key = lt->key;
  if (l.key.empty()) l.key = PathOf(t.gameObject());
  l.text = t.text;
  auto* rt = t.rectTransform();
  const platform::ui::Rect box = rt->ScreenRect();
  l.x = static_cast<int>(std::lround(box.x));
  l.y = static_cast<int>(std::lround(box.y));
  l.w = static_cast<int>(std::lround(box.width));
  l.h = static_cast<int>(std::lround(box.height));
  // Screen pixels per layout unit. A rect 48 units high that covers 96 pixels gives 2, so font
  // size 30 is authored at 60 pixels; drawn at 48 its scale is 0.8. A rect without height counts
  // as 1 to avoid the division.
  const float ppu = rt->rect().height > 0 ? box.height / rt->rect().height : 1.0f;
  const int authored = std::max(1, static_cast<int>(std::lround(t.fontSize * ppu)));
  const int px = t.drawnPixelSize() > 0 ? t.drawnPixelSize() : authored;
  l.pixels = px;
  l.scale = static_cast<float>(px) / static_cast<float>(authored);
  const int boxW = std::max(1, static_cast<int>(std::lround(box.width)));
  const int wrapW = t.wrap ? boxW : 0;
  // The alignment is read as row times three plus column, so the enum's order matters: value 5
  // gives column 2 (right) and row 1 (middle).
  const int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
  const platform::TextAlign align = col == 0   ? platform::TextAlign::Left
                                    : col == 1 ? platform::TextAlign::Center
                                               : platform::TextAlign::Right;
  const platform::Image img =
      renderer.RenderImage(t.text, px, platform::Color::White(), wrapW, align);
  // Lines of this very text (a tall script's line box is taller than Latin's).
  const int oneLine = std::max(1, renderer.Measure(t.text, px, 0).y);
  l.lines = std::max(1, static_cast<int>(std::lround(static_cast<float>(img.height) / oneLine)));
  // Where Text::Draw puts the picture, then the ink inside it.
  const float left = col == 0   ? box.x
                     : col == 1 ? box.x + (box.width - img.width) * 0.5f
                                : box.x + box.width - img.width;
  const float top = row == 0   ? box.y
                    : row == 1 ? box.y + (box.height - img.height) * 0.5f
                               : box.y + box.height - img.height;
  // The bounds start inside out, so the first inked pixel sets all four, and a maximum still at -1
  // tells that nothing was inked. Pixels at 24 or below count as empty, which keeps faint edges
  // from stretching the ink.
  int ix0 = img.width, iy0 = img.height, ix1 = -1, iy1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.At(x, y)[3] > 24) {
        ix0 = std::min(ix0, x), iy0 = std::min(iy0, y);
        ix1 = std::max(ix1, x), iy1 = std::max(iy1, y);
      }
  if (ix1 < 0) return l;  // nothing drawn
  const glm::vec2 ink0{left + ix0, top + iy0}, ink1{left + ix1 + 1, top + iy1 + 1};
  // Across, the ink stays in its box; down, only a wrapped text must (one line may use the
  // room of its line box above and below).
  // A scrolled text is taller than its view by design.
  const bool scrolled = t.gameObject()->GetComponentInParent<platform::ui::ScrollRect>() != nullptr;
  if (ink0.x < box.x - 1 || ink1.x > box.x + box.width + 1 ||
      (!scrolled && l.lines > 1 && img.height > box.height + 1))
    l.why = "ink";
  // A word wider than the box replaces an "ink" finding, as it is the more exact reason. The plate
  // behind the label is tested only when neither was found.
  if (t.wrap && platform::ui::WidestUnbreakable(renderer, t.text, px) > boxW) l.why = "word";
  // The pill, panel or plate the label sits on: its rounded edge, with a pixel to spare.
  if (l.why.empty() && !scrolled)
    if (const RoundedImage* pill = t.gameObject()->GetComponentInParent<RoundedImage>()) {
      auto* prt = pill->rectTransform();
      const platform::ui::Rect pr = prt->ScreenRect();
      const float pppu = prt->rect().height > 0 ? pr.height / prt->rect().height : 1.0f;
      const float radius = pill->radius * pppu;
      // A rounded rectangle is convex, so when the four corners of the ink's bounds lie inside it,
      // so does all the ink. The reverse doesn't hold: the bounds may poke out at a corner where
      // there is no ink.
      const glm::vec2 corners[4] = {ink0, {ink1.x, ink0.y}, ink1, {ink0.x, ink1.y}};
      for (const glm::vec2& c : corners)
        if (!InsideRounded(c, pr, radius, 1.0f)) l.why = "pill";
    }
  l.overflow = !l.why.empty();
  l.bar = BarOf(t.gameObject());
  return l;
}

platform::Json LabelLine::ToJson() const {
  platform::Json j;
  j["screen"] = screen;
  j["language"] = language;
  j["key"] = key;
  j["text"] = text;
  j["box"] = {x, y, w, h};
  j["scale"] = std::round(scale * 1000.0f) / 1000.0f;
  j["lines"] = lines;
  j["overflow"] = overflow;
  if (!why.empty()) j["why"] = why;
  if (!bar.empty()) j["bar"] = bar;
  j["px"] = pixels;
  return j;
}

const std::vector<std::string>& LabelScreens() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const ScreenWay& s : kScreens) v.push_back(s.screen);
    return v;
  }();
  return names;
}

core::Result<std::vector<LabelLine>> CollectLabels(App& app, const std::string& screen,
                                                   const std::string& language) {
  const ScreenWay* way = nullptr;
  for (const ScreenWay& s : kScreens)
    if (screen == s.screen) way = &s;
  if (!way) return core::Fail("labels: no screen " + screen);
  platform::Engine& e = app.engine();
  app.device().SetLanguageOverride(language);
  Localizator::SetActiveLanguage(language);
  // A returning player past the first-start windows, so each screen is the one opened.
  for (const char* key : {"PrivacyAgree_SaveKey", "Tutorial", "MenuTutorial.Shown"})
    app.prefs().SetInt(key, 1);
  if (way->level > 0) {
    if (auto started = StartMainLevel(app, way->level); !started)
      return core::Fail(started.error());
  } else if (!e.HasScene("Menu")) {
    return core::Fail("labels: the game has no menu");
  } else {
    e.LoadScene("Menu");
  }
  Steps(app, 10);
  std::vector<platform::GameObject*> roots;
  // Left empty for a bare scene, and Under then accepts the whole of it. With a window open, the
  // roots keep the labels of the scene behind it out of the report.
  if (*way->open) {
    auto opened = OpenInTurn(e, way->open, [&] { Steps(app, 18); });
    if (!opened) return core::Fail("labels: " + screen + ": " + opened.error());
    // The object's name is looked up inside the `open` string, so the settings window is found in
    // "SettingsWindow,Dropdown" by its part of the list.
    for (Window* w : e.FindObjectsOfType<Window>())
      if (std::string(way->open).find(w->gameObject()->name()) != std::string::npos)
        roots.push_back(w->gameObject());
    for (auto* d : e.FindObjectsOfType<platform::ui::Dropdown>())
      if (d->listObject()) roots.push_back(d->listObject());
    if (MenuSheduler* menu = MenuSheduler::instance.get(); menu && menu->ExtraLevelsPage)
      if (menu->ExtraLevelsPage->activeInHierarchy()) roots.push_back(menu->ExtraLevelsPage);
    // The lose window's continue offer, as a player with a video at hand meets it.
    if (auto* lose = e.FindObjectsOfType<WindowLose>().empty()
                         ? nullptr
                         : e.FindObjectsOfType<WindowLose>().front();
        lose && screen == "lose" && lose->Part1) {
      lose->Part1->SetActive(true);
      Steps(app, 3);
    }
  }
  // Two more frames: the bars share their text sizes one frame after the fit.
  Steps(app, 2);
  std::vector<LabelLine> out;
  platform::TextRenderer& renderer = app.backend().text();
  for (Text* t : e.FindObjectsOfType<Text>()) {
    if (t->text.empty() || !Under(t->gameObject(), roots)) continue;
    if (t->finalColor().a <= 0.02f || t->drawnPixelSize() == 0) continue;  // not seen
    LabelLine l = MeasureLabel(renderer, *t);
    l.screen = screen;
    l.language = language;
    out.push_back(std::move(l));
  }
  return out;
}

LabelTotals SumLabels(const std::vector<LabelLine>& lines) {
  LabelTotals t;
  std::map<std::string, std::set<int>> bars;
  for (const LabelLine& l : lines) {
    ++t.labels;
    if (l.overflow) ++t.overflows;
    if (l.scale < 0.8f) ++t.shrunkBelow80;
    // The same row turns up again on other screens and in other languages, so both go into the
    // key. The set keeps distinct sizes: labels drawn at 40, 40 and 36 leave {36, 40}, which
    // counts as one mixed bar.
    if (!l.bar.empty()) bars[l.screen + "|" + l.language + "|" + l.bar].insert(l.pixels);
  }
  for (const auto& [bar, sizes] : bars)
    if (sizes.size() > 1) ++t.mixedBars;
  return t;
}

// Returns 2 for a bad option, 1 when the App can't start or a screen could not be reached,
// otherwise 0. Labels that overflow show in the output only and do not change the result.
int LabelsMain(const std::vector<std::string>& args) {
  std::string language = "all", only;
  int width = 1080, height = 1920;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& k = args[i];
    const bool hasValue = i + 1 < args.size();
    if (k == "--language" && hasValue) {
      language = args[++i];
      if (language != "all")
        if (auto known = CheckLanguageCode(language); !known) {
          std::fprintf(stderr, "lumivo labels: %s\n", known.error().c_str());
          return 2;
        }
    } else if (k == "--size" && hasValue) {
      auto size = NumberArg::WxH(k, args[++i], 8192);
      if (!size) {
        std::fprintf(stderr, "lumivo labels: %s\n", size.error().c_str());
        return 2;
      }
      width = size->width;
      height = size->height;
    } else if (k == "--screen" && hasValue) {
      only = args[++i];
      const auto& names = LabelScreens();
      if (std::find(names.begin(), names.end(), only) == names.end()) {
        std::string known;
        for (const std::string& n : names) known += (known.empty() ? "" : " ") + n;
        std::fprintf(stderr, "lumivo labels: --screen %s: no such screen (%s)\n", only.c_str(),
                     known.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "lumivo labels: unknown option %s\n", k.c_str());
      return 2;
    }
  }
  auto app = App::Create(AppOptions::Headless(width, height));
  if (!app) {
    std::fprintf(stderr, "lumivo labels: %s\n", app.error().c_str());
    return 1;
  }
  BootGame(**app);
  std::vector<std::string> codes;
  if (language == "all")
    for (int i = 0; i < Localizator::LanguageCount(); ++i)
      codes.push_back(Localizator::GetLanguageKey(i));
  else
    codes.push_back(language);
  std::vector<LabelLine> all;
  int code = 0;
  for (const std::string& c : codes)
    for (const std::string& screen : LabelScreens()) {
      if (!only.empty() && screen != only) continue;
      auto lines = CollectLabels(**app, screen, c);
      if (!lines) {
        std::fprintf(stderr, "lumivo labels: %s\n", lines.error().c_str());
        // One unreachable screen doesn't end the run: the rest are still reported and counted, and
        // the exit code tells of the failure at the end.
        code = 1;
        continue;
      }
      for (const LabelLine& l : *lines) std::printf("%s\n", platform::DumpJson(l.ToJson()).c_str());
      all.insert(all.end(), lines->begin(), lines->end());
    }
  const LabelTotals t = SumLabels(all);
  std::printf(
      "{\"type\":\"totals\",\"labels\":%d,\"overflows\":%d,\"shrunk_below_80\":%d,"
      "\"mixed_bars\":%d}\n",
      t.labels, t.overflows, t.shrunkBelow80, t.mixedBars);
  (*app)->engine().UnloadAll();
  ShutdownGame(**app);
  return code;
}

}  // namespace lumivo
