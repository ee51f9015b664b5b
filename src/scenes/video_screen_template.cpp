/*
 * Builds the clip screen under one holder object and fills in the references LocalVideoScreen
 * works with: pictures, sparkles, countdown, close button, progress and root. The component is
 * created in either case, but the visuals exist only when windows animate; otherwise those
 * references are not set here. The visuals sit below a single "Clip" object, which is handed over
 * as Root, while the canvas above it belongs to the holder.
 */
#include "scenes/video_screen_template.h"

#include <cmath>

#include "ads/local_video_screen.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "ui/rounded_image.h"

namespace scenes {

namespace {

using namespace platform::ui;
namespace colors = ui_kit::colors;

// Pictures of the game shown in the clip.
constexpr const char* kArt[] = {"pictures/cat.png", "pictures/butterfly.png",
                                "pictures/red-heart.png", "pictures/blowfish.png",
                                "pictures/cactus.png"};

}  // namespace

LocalVideoScreen* MakeVideoScreen(platform::Engine& e) {
  platform::GameObject* holder = e.CreateObject("LocalVideoScreen");
  // The batch spans the whole build and has to be closed on both paths, so an early return must
  // not be added before EndBatch.
  e.BeginBatch();
  auto* screen = holder->AddComponent<LocalVideoScreen>();
  if (WindowsAnimate(e)) {
    ui_kit::EnsureTexts();
    Canvas* canvas = ui_kit::MakeCanvas(e, "VideoCanvas", 100);
    // MakeCanvas creates a canvas without a parent; moving it under the holder ties its lifetime
    // to the screen component's.
    canvas->transform().SetParent(&holder->transform());
    platform::GameObject* root = CreateUIObject(e, "Clip", &canvas->transform());
    root->GetComponent<RectTransform>()->Stretch();
    // The clip takes every tap: nothing behind it may be pressed while it plays.
    root->AddComponent<Image>()->color = platform::Color{0.03f, 0.03f, 0.08f, 1};
    root->AddComponent<EventTrigger>();
    platform::Transform* r = &root->transform();

    auto* glow = ui_kit::Shape(e, "Glow", r, {0, 80}, {900, 900},
                               platform::Color{0.30f, 0.22f, 0.62f, 0.55f}, 450);
    glow->raycastTarget = false;
    auto* glow2 = ui_kit::Shape(e, "Glow2", r, {0, 80}, {660, 660},
                                platform::Color{0.98f, 0.55f, 0.35f, 0.22f}, 330);
    glow2->raycastTarget = false;
    // All pictures share one spot and start fully transparent, so none shows until its alpha is
    // raised. Pictures keeps the order of kArt.
    for (const char* path : kArt) {
      auto* rt = ui_kit::Place(e, "Art", r, {0, 80}, {600, 600});
      auto* img = rt->gameObject()->AddComponent<Image>();
      img->sprite.path = path;
      img->preserveAspect = true;
      img->raycastTarget = false;
      img->color.a = 0;
      screen->Pictures.push_back(img);
    }
    // Offsets from the clip's centre, in canvas units with y upwards.
    const glm::vec2 stars[] = {{-380, 560}, {350, 470},  {-300, -330}, {390, -250},
                               {0, 640},    {-440, 120}, {440, 150}};
    for (glm::vec2 p : stars) {
      auto* s = ui_kit::Shape(e, "Sparkle", r, p, {34, 34}, colors::Accent, 17);
      s->raycastTarget = false;
      screen->Sparkles.push_back(s->gameObject());
    }

    auto* title = ui_kit::Place(e, "Title", r, {0, -560}, {900, 120});
    ui_kit::Label(e, &title->transform(), "AppName", "Lumivo", 110, colors::Text);

    // The seconds left, in a ring at the top right.
    const glm::vec2 topRight{1, 1};
    // Pinned to the corner, so it stays there on any aspect ratio. With its centre 120 in and a
    // width of 130, it spans 55 to 185 units from the right edge.
    auto* ring = ui_kit::Shape(e, "Countdown", r, {-120, -130}, {130, 130},
                               platform::Color{1, 1, 1, 0.14f}, 65, topRight);
    ring->raycastTarget = false;
    // The empty key keeps this label free of LocalizedText, so a language change does not
    // overwrite the number. The "5" is only the starting text.
    screen->Countdown = ui_kit::Label(e, &ring->transform(), "", "5", 60, colors::Text);
    // The close button at the top left.
    auto* close = ui_kit::Shape(e, "Close", r, {120, -130}, {120, 120},
                                platform::Color{1, 1, 1, 0.14f}, 60, {0, 1});
    auto* closeButton = close->gameObject()->AddComponent<Button>();
    // Two thin bars turned 45 degrees either way cross into an X. They ignore taps, so a press on
    // the X lands on the round button beneath.
    for (float angle : {45.0f, -45.0f}) {
      auto* bar = ui_kit::Shape(e, "Bar", &close->transform(), {0, 0}, {64, 10}, colors::Text, 5);
      bar->raycastTarget = false;
      bar->transform().SetLocalEulerZ(angle);
    }
    // The click handler holds a Ref rather than the raw pointer and checks it before closing, in
    // case the screen has been destroyed.
    platform::Ref<LocalVideoScreen> self(screen);
    closeButton->onClick.Add([self] {
      if (self) self->Close();
    });
    screen->CloseButton = close->gameObject();

    // Anchored to the middle of the bottom edge, with its centre 150 units above it.
    auto* track = ui_kit::Shape(e, "Progress", r, {0, 150}, {800, 22},
                                platform::Color{1, 1, 1, 0.16f}, 11, {0.5f, 0});
    track->raycastTarget = false;
    auto* fillRt = ui_kit::Place(e, "Fill", &track->transform(), {0, 0}, {800, 22});
    auto* fill = fillRt->gameObject()->AddComponent<Image>();
    fill->color = colors::Accent;
    // Filled mode reveals the bar by fillAmount, from 0 for empty to 1 for full, so progress
    // changes without resizing the rect.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    screen->Progress = fill;
    screen->Root = root;
  }
  e.EndBatch();
  return screen;
}

}  // namespace scenes
