/*
 * Adjusts the canvas scaler once, on waking, from the UI system's screen size or, failing that,
 * the canvas's own.
 */
#include "uihelpers/canvas_resize.h"

#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

void CanvasResize::Awake() {
  auto* scaler = GetComponent<platform::ui::CanvasScaler>();
  if (!scaler) return;
  glm::vec2 screen{0.0f};
  if (auto* ui = engine().GetSystem<platform::ui::UISystem>())
    screen = ui->screenSize();
  else if (auto* canvas = GetComponent<platform::ui::Canvas>())
    screen = canvas->screenSize();
  // A zero height returns before the division. 1080x1920 gives 0.5625 and is left alone; 1536x2048
  // gives 0.75 and is adjusted.
  if (screen.y <= 0.0f || screen.x / screen.y <= 0.6f) return;
  scaler->matchWidthOrHeight = 1.0f;
  scaler->referenceResolution = Scale * screen;
}
