/*
 * Builds the menu's three windows under one canvas and hands back pointers to them. The start
 * window is put together piece by piece, with its buttons wired to the window's own methods, while
 * the two lock notices come from the shared message template. The star notice is then reshaped in
 * place to make room for a count, which relies on the names the template gives its children.
 */
#include "scenes/menu_windows.h"

#include "menu/play_level_window.h"
#include "menu/stars_left_panel.h"
#include "menu/tile_picture.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "scenes/economy_templates.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "ui/rounded_image.h"

namespace scenes {

namespace {

using namespace platform::ui;
using ui_kit::ButtonStyle;
namespace colors = ui_kit::colors;

// The picture keeps its proportions inside a square of side `size` and lets taps through to
// whatever lies behind it.
Image* Star(platform::Engine& e, const char* name, platform::Transform* parent, glm::vec2 pos,
            float size, const char* path) {
  auto* rt = ui_kit::Place(e, name, parent, pos, {size, size});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->sprite.path = path;
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

PlayLevelWindow* MakePlay(platform::Engine& e, platform::Transform* canvas) {
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<PlayLevelWindow>(e, canvas, "PlayLevelWindow", {880, 1240}, &panel);
  platform::Transform* p = &panel->transform();

  auto* header = ui_kit::Place(e, "Header", p, {0, -100}, {700, 110}, {0.5f, 1});
  w->Header = ui_kit::Label(e, &header->transform(), "", "", 76, colors::Text);
  // The window is opened by the tile (no backdrop tap): a close button of its own.
  Button* close =
      ui_kit::MakeButton(e, "Close", p, {-70, -70}, {96, 96}, "", "\u00d7", ButtonStyle::Quiet);
  // Moving both anchors to the panel's top right corner makes the -70, -70 offset count inward
  // from that corner instead of from the point the button was created at.
  auto* closeRt = close->GetComponent<RectTransform>();
  closeRt->anchorMin = closeRt->anchorMax = {1, 1};

  RoundedImage* frame = ui_kit::Shape(e, "PreviewFrame", p, {0, 150}, {500, 500},
                                      platform::Color{1, 1, 1, 0.06f}, 48);
  frame->raycastTarget = false;
  // The 430 picture in the 500 frame leaves a margin of 35 units on each side.
  auto* prt = ui_kit::Place(e, "Preview", &frame->transform(), {0, 0}, {430, 430});
  w->PreviewSprite = prt->gameObject()->AddComponent<TilePicture>();
  w->PreviewSprite->outlineWidth = 9;

  auto* stars = ui_kit::Place(e, "Stars", p, {0, -170}, {600, 170});
  const float xs[3] = {-170, 0, 170};
  const float ys[3] = {-10, 12, -10};
  // Index 0 is the left star and 2 the right one, in both arrays. The middle star is larger (160
  // against 130) and sits 22 units higher, from 12 down to -10.
  for (std::size_t k = 0; k < 3; ++k) {
    Image* off = Star(e, "Star", &stars->transform(), {xs[k], ys[k]}, k == 1 ? 160 : 130,
                      "pictures/star_disabled.png");
    // The lit star is a child of the dim one at the same size, so it covers it exactly and moves
    // with it.
    Image* on = Star(e, "Active", &off->transform(), {0, 0}, k == 1 ? 160 : 130,
                     "pictures/star_cat_active.png");
    w->InactiveStars[k] = off;
    w->ActiveStars[k] = on;
  }
  w->Active.path = "pictures/star_cat_active.png";
  w->Inactive.path = "pictures/star_disabled.png";

  Button* addStar =
      ui_kit::MakeButton(e, "AddStar", p, {0, -330}, {760, 140}, "Window.LevelStart.ExtraStar",
                         "Watch a video for an extra star", ButtonStyle::Secondary);
  // Less round than a pill: the longer translations take two full-size lines.
  if (auto* body = addStar->GetComponent<RoundedImage>()) body->radius = 40;
  if (auto* label = addStar->gameObject()->GetComponentInChildren<Text>(true)) label->wrap = true;
  if (platform::Transform* mark = ui_kit::ButtonMark(e, addStar, 64))
    MakeVideoIcon(e, mark, {0, 0}, 64, ui_kit::colors::SecondaryText);
  w->AddStarButton = addStar->gameObject();
  Button* play = ui_kit::MakeButton(e, "Play", p, {0, -500}, {480, 140}, "Button.Play", "Play",
                                    ButtonStyle::Primary);
  // The handlers hold a Ref and test it on each click, so a click does nothing once the window is
  // gone.
  platform::Ref<PlayLevelWindow> ref(w);
  play->onClick.Add([ref] {
    if (ref) ref->Play();
  });
  addStar->onClick.Add([ref] {
    if (ref) ref->AddStar();
  });
  close->onClick.Add([ref] {
    if (ref) ref->CloseWindow();
  });
  return w;
}

}  // namespace

MenuWindows MakeMenuWindows(platform::Engine& e, platform::Transform* canvas) {
  MenuWindows out;
  out.play = MakePlay(e, canvas);
  out.levelInfo =
      MakeMessageWindow(e, canvas, "LevelInfoWindow", "Window.Stars.Title", "Locked",
                        "Window.LevelInfo.Text", "Finish the level before this one to open it");
  out.starsInfo = MakeMessageWindow(e, canvas, "StarsInfoWindow", "Window.Stars.Title", "Locked",
                                    "Window.Stars.Text", "Collect more stars to open this level");
  // The collected and needed stars, over the notice's text.
  platform::GameObject* panel = nullptr;
  // Without a child named "Panel" the pointer stays null and the notice is returned in its plain
  // form, with no StarsLeftPanel.
  for (platform::Transform* c : out.starsInfo->transform().children())
    if (c->gameObject()->name() == "Panel") panel = c->gameObject();
  if (panel) {
    // A taller panel: the count goes between the title and the text.
    panel->GetComponent<RectTransform>()->sizeDelta = {800, 720};
    for (platform::Transform* c : panel->transform().children()) {
      auto* rt = c->gameObject()->GetComponent<RectTransform>();
      if (!rt) continue;
      // The edge has a size of its own and must match the panel's new one.
      if (c->gameObject()->name() == "Edge") rt->sizeDelta = {800, 720};
      if (c->gameObject()->name() == "Text") rt->anchoredPosition = {0, -50};
      if (c->gameObject()->name() == "Close") rt->anchoredPosition = {0, -250};
    }
    // The star spans -150 to -70 across the row and the count's box -70 to 170, so they meet
    // without overlapping.
    auto* row = ui_kit::Place(e, "StarsLeft", &panel->transform(), {0, 110}, {400, 90});
    Star(e, "Star", &row->transform(), {-110, 0}, 80, "pictures/star_cat_active.png");
    auto* count = ui_kit::Place(e, "Count", &row->transform(), {50, 0}, {240, 90});
    // The component sits on the window's root object, while the label it fills is deep inside the
    // panel.
    auto* holder = out.starsInfo->gameObject()->AddComponent<StarsLeftPanel>();
    holder->StarsLeft = ui_kit::Label(e, &count->transform(), "", "", 64, colors::Accent);
  }
  return out;
}

}  // namespace scenes
