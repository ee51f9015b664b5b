#pragma once
// Building blocks the scene author lays out the HUD, the windows and the menu with: one look
// (colours, corner radii, type sizes) for every screen. Sizes are canvas units of a
// 1080 x 1920 reference screen.
#include <string>

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/engine.h"
#include "platform/ui/text.h"

namespace platform::ui {
class Button;
class Canvas;
class RectTransform;
}  // namespace platform::ui
class RoundedImage;

namespace scenes::ui_kit {

namespace colors {
inline const platform::Color Panel{0.12f, 0.13f, 0.25f, 1.0f};
inline const platform::Color PanelEdge{1, 1, 1, 0.10f};
inline const platform::Color Dim{0.02f, 0.02f, 0.06f, 0.62f};
inline const platform::Color Accent{1.0f, 0.72f, 0.30f, 1};  // warm yellow: the main action
inline const platform::Color AccentText{0.22f, 0.12f, 0.02f, 1};
inline const platform::Color Secondary{0.24f, 0.84f, 0.77f, 1};  // teal: the other actions
inline const platform::Color SecondaryText{0.03f, 0.17f, 0.16f, 1};
inline const platform::Color Soft{1, 1, 1, 0.10f};
inline const platform::Color Text{0.97f, 0.97f, 1.0f, 1};
inline const platform::Color Muted{0.70f, 0.73f, 0.88f, 1};
inline const platform::Color Lose{1.0f, 0.42f, 0.50f, 1};
}  // namespace colors

enum class ButtonStyle { Primary, Secondary, Quiet };

// Every dialog window is this wide, so one window never jumps to another width.
inline constexpr float kWindowWidth = 880.0f;

// `x` as laid out for a left-to-right language, mirrored for a right-to-left one (the bars'
// buttons swap sides, so the first action stays at the reading start).
float Mirror(float x);

// The buttons under `bar` draw their labels at one size: the smallest any of them fits at.
void OneTextSize(platform::Transform* bar);
// Room at the button's start (its left; its right in a right-to-left language) for a mark of
// `width` units: the label moves over and the mark's holder, centred in that room, is answered.
platform::Transform* ButtonMark(platform::Engine& e, platform::ui::Button* button, float width);

// The texts file, read once when nobody has read it yet.
void EnsureTexts();
// The text of `key` in the active language; `fallback` when the texts have none.
std::string Tr(const std::string& key, const std::string& fallback);

// A screen-space canvas scaled from the reference screen (width and height blended).
platform::ui::Canvas* MakeCanvas(platform::Engine& e, const std::string& name, int sortingOrder);
// A rect pinned at `anchor` of its parent (0..1 fractions), pivot at its centre.
platform::ui::RectTransform* Place(platform::Engine& e, const std::string& name,
                                   platform::Transform* parent, glm::vec2 pos, glm::vec2 size,
                                   glm::vec2 anchor = {0.5f, 0.5f});
RoundedImage* Shape(platform::Engine& e, const std::string& name, platform::Transform* parent,
                    glm::vec2 pos, glm::vec2 size, platform::Color color, float radius,
                    glm::vec2 anchor = {0.5f, 0.5f});
// A label filling its parent; with a key it follows the language.
platform::ui::Text* Label(platform::Engine& e, platform::Transform* parent, const std::string& key,
                          const std::string& fallback, float size, platform::Color color,
                          platform::ui::TextAnchor align = platform::ui::TextAnchor::MiddleCenter);
// A rounded button with a label (a text key, or plain text when `key` is empty).
platform::ui::Button* MakeButton(platform::Engine& e, const std::string& name,
                                 platform::Transform* parent, glm::vec2 pos, glm::vec2 size,
                                 const std::string& key, const std::string& fallback,
                                 ButtonStyle style);

}  // namespace scenes::ui_kit
