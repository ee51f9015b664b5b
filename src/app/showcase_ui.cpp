/*
 * Builds a canvas with a button, a slider, a dropdown and a scroll view for the showcase scene.
 * Place creates an object with a given position and size, and Label stretches a centred text over
 * its parent. Parents are created before their children, and a widget gets its parts, such as the
 * slider's fill and handle, once those exist.
 */
#include <string>

#include "app/showcase.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace lumivo {

namespace {

using namespace platform::ui;
using platform::Color;

RectTransform* Place(platform::Engine& e, const std::string& name, platform::Transform* parent,
                     glm::vec2 pos, glm::vec2 size) {
  auto* rt = CreateUIObject(e, name, parent)->GetComponent<RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

Text* Label(platform::Engine& e, platform::Transform* parent, const std::string& s, float size,
            Color c) {
  auto* rt = CreateUIObject(e, "Label", parent)->GetComponent<RectTransform>();
  rt->Stretch();
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->color = c;
  t->alignment = TextAnchor::MiddleCenter;
  // The text lies over its widget and must not catch the presses meant for it.
  t->raycastTarget = false;
  return t;
}

}  // namespace

void BuildShowcaseUi(platform::Scene& scene) {
  platform::Engine& e = scene.engine();
  scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  auto* canvasObj = scene.CreateObject("Canvas");
  canvasObj->AddComponent<Canvas>();
  // Halfway between the two, so width and height weigh equally in the scale.
  canvasObj->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  platform::Transform* root = &canvasObj->transform();
  const Color panel{1, 1, 1, 0.12f};
  const Color accent = Color::FromHex("#FFB84DFF").value_or({});

  // A button that counts its clicks.
  auto* buttonRt = Place(e, "Button", root, {-250, 870}, {440, 110});
  buttonRt->gameObject()->AddComponent<Image>()->color = accent;
  auto* button = buttonRt->gameObject()->AddComponent<Button>();
  Text* buttonLabel = Label(e, &buttonRt->transform(), "Tap me", 48, Color{0.15f, 0.1f, 0.05f, 1});
  // The click handler tests this reference before it writes, which a raw pointer to the label
  // would not allow.
  platform::Ref<Text> labelRef(buttonLabel);
  // The count is shared through a pointer, so copies of the handler add to the same number and it
  // lives as long as they do. It is raised before it is shown, so the first click reads Tapped 1.
  auto clicks = std::make_shared<int>(0);
  button->onClick.Add([labelRef, clicks] {
    if (labelRef) labelRef->text = "Tapped " + std::to_string(++*clicks);
  });

  // A slider with fill and handle.
  auto* sliderRt = Place(e, "Slider", root, {250, 870}, {420, 36});
  sliderRt->gameObject()->AddComponent<Image>()->color = panel;
  auto* fill = CreateUIObject(e, "Fill", &sliderRt->transform())->GetComponent<RectTransform>();
  fill->sizeDelta = {0, 0};
  fill->gameObject()->AddComponent<Image>()->color = accent;
  auto* handle = Place(e, "Handle", &sliderRt->transform(), {0, 0}, {56, 56});
  auto* knob = handle->gameObject()->AddComponent<Image>();
  knob->color = Color::White();
  auto* slider = sliderRt->gameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  // Set after both rectangles are assigned, so the slider already has the parts that show its
  // value.
  slider->SetValueWithoutNotify(0.35f);

  // A dropdown of languages.
  auto* ddRt = Place(e, "Dropdown", root, {-250, 740}, {440, 100});
  ddRt->gameObject()->AddComponent<Image>()->color = Color{1, 1, 1, 0.9f};
  auto* caption = Label(e, &ddRt->transform(), "", 40, Color{0.1f, 0.1f, 0.15f, 1});
  auto* dd = ddRt->gameObject()->AddComponent<Dropdown>();
  dd->captionText = caption;
  dd->AddOptions(
      {"English", "Русский", "Ελληνικά", "العربية", "עברית", "ไทย", "中文", "日本語", "한국어"});
  // The caption starts empty, so this has to follow both the caption and the options to show the
  // current choice.
  dd->RefreshShownValue();

  // A scroll view of level rows.
  auto* viewRt = Place(e, "Scroll View", root, {250, 680}, {420, 230});
  viewRt->gameObject()->AddComponent<Image>()->color = panel;
  auto* scroll = viewRt->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  auto* content = CreateUIObject(e, "Content", &viewRt->transform())->GetComponent<RectTransform>();
  // Both anchors lie on the top edge and span the full width, and the pivot is at the top, so the
  // content hangs from there and extends downwards.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  // Twelve rows of 80 make 960, far taller than the view's 230, which leaves something to scroll.
  content->sizeDelta = {0, 12 * 80.0f};
  scroll->content = content;
  for (int i = 0; i < 12; ++i) {
    auto* row = CreateUIObject(e, "Row", &content->transform())->GetComponent<RectTransform>();
    row->anchorMin = {0, 1};
    row->anchorMax = {1, 1};
    row->pivot = {0.5f, 1};
    // Each row is 68 high in a step of 80, leaving gaps of 12. The first starts 6 below the top
    // and the last ends at 6 + 880 + 68 = 954, 6 short of the content's end.
    row->anchoredPosition = {0, -80.0f * float(i) - 6};
    // The width is relative to the content: 24 less leaves 12 free on each side.
    row->sizeDelta = {-24, 68};
    row->gameObject()->AddComponent<Image>()->color =
        i % 2 ? Color{1, 1, 1, 0.10f} : Color{1, 1, 1, 0.18f};
    Label(e, &row->transform(), "Level " + std::to_string(i + 1), 36, Color{0.95f, 0.95f, 1, 1});
  }
}

}  // namespace lumivo
