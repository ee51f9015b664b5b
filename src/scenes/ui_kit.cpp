/*
 * Makes the shared UI pieces in layers: Place pins a rect, Shape puts a rounded image on it, and
 * MakeButton joins a Shape, a Label and a click sound. Text goes through Tr, which needs the texts
 * loaded by EnsureTexts first and otherwise gives the fallback. Mirror and ButtonMark read the
 * active language when called, so the positions they give belong to that moment's reading
 * direction.
 */
#include "scenes/ui_kit.h"

#include "audio/audio_setup.h"
#include "audio/play_sound.h"
#include "locale/localizator.h"
#include "locale/localized_text.h"
#include "platform/backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_size_group.h"
#include "ui/rounded_image.h"

namespace scenes::ui_kit {

using namespace platform::ui;

void EnsureTexts() {
  // The language count doubles as the "already loaded" flag; while it stays at 0, each call tries
  // the file again.
  if (Localizator::LanguageCount() == 0)
    Localizator::Load(platform::AssetsPath() + "/locales.json");
}

std::string Tr(const std::string& key, const std::string& fallback) {
  if (Localizator::LanguageCount() == 0) return fallback;
  std::string t = Localizator::GetTextValue(key);
  // An empty text counts as missing, so a blank entry shows the fallback.
  return t.empty() ? fallback : t;
}

Canvas* MakeCanvas(platform::Engine& e, const std::string& name, int sortingOrder) {
  platform::GameObject* go = CreateUIObject(e, name, nullptr);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  audio::EnsureAudioManager(e);  // the buttons' click
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080.0f, 1920.0f};
  scaler->matchWidthOrHeight = 0.5f;
  return canvas;
}

RectTransform* Place(platform::Engine& e, const std::string& name, platform::Transform* parent,
                     glm::vec2 pos, glm::vec2 size, glm::vec2 anchor) {
  auto* rt = CreateUIObject(e, name, parent)->GetComponent<RectTransform>();
  // Both anchors on one point make `sizeDelta` the rect's own size, whatever the parent's size is.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

// `raycastTarget` keeps its default here: buttons need the body to take taps, and decorative
// shapes must switch it off themselves.
RoundedImage* Shape(platform::Engine& e, const std::string& name, platform::Transform* parent,
                    glm::vec2 pos, glm::vec2 size, platform::Color color, float radius,
                    glm::vec2 anchor) {
  auto* rt = Place(e, name, parent, pos, size, anchor);
  auto* img = rt->gameObject()->AddComponent<RoundedImage>();
  img->color = color;
  img->radius = radius;
  return img;
}

Text* Label(platform::Engine& e, platform::Transform* parent, const std::string& key,
            const std::string& fallback, float size, platform::Color color, TextAnchor align) {
  auto* rt = CreateUIObject(e, "Label", parent)->GetComponent<RectTransform>();
  rt->Stretch();
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->text = key.empty() ? fallback : Tr(key, fallback);
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  // The label covers its whole parent, so it must let taps through to the button body beneath.
  t->raycastTarget = false;
  // Only when the texts are there: a label bound to a missing file would come up empty.
  if (!key.empty() && Localizator::LanguageCount() > 0)
    rt->gameObject()->AddComponent<LocalizedText>()->key = key;
  return t;
}

Button* MakeButton(platform::Engine& e, const std::string& name, platform::Transform* parent,
                   glm::vec2 pos, glm::vec2 size, const std::string& key,
                   const std::string& fallback, ButtonStyle style) {
  // The primary colours are the starting point; the other two styles replace them.
  platform::Color fill = colors::Accent, ink = colors::AccentText;
  if (style == ButtonStyle::Secondary) fill = colors::Secondary, ink = colors::SecondaryText;
  if (style == ButtonStyle::Quiet) fill = colors::Soft, ink = colors::Text;
  // Half the height as radius gives a full pill. The other measures follow the height too: at 100
  // units the radius is 50, the text 42, its smallest size 21 and the side insets 30.
  RoundedImage* body = Shape(e, name, parent, pos, size, fill, size.y * 0.5f);
  auto* button = body->gameObject()->AddComponent<Button>();
  button->colors.highlightedColor = {0.96f, 0.96f, 0.96f, 1};
  button->colors.pressedColor = {0.82f, 0.82f, 0.82f, 1};
  Text* label = Label(e, &body->transform(), key, fallback, size.y * 0.42f, ink);
  // Inside the pill's straight part, and allowed smaller than other labels: a long word in a
  // long language still fits the button.
  label->rectTransform()->SetOffsets({size.y * 0.3f, 0}, {-size.y * 0.3f, 0});
  label->minFontSize = size.y * 0.42f * 0.5f;
  // One line: two small lines in a pill crowd its rounded ends (a button that may take two
  // lines says so and is drawn less round).
  label->wrap = false;
  // Held as a Ref and tested on each click, since the handler may outlive the sound component.
  platform::Ref<PlaySound> click(body->gameObject()->AddComponent<PlaySound>());
  button->onClick.Add([click] {
    if (click) click->OnClick_PlaySound();
  });
  return button;
}

float Mirror(float x) {
  return Localizator::IsRightToLeft(Localizator::GetActiveLanguage()) ? -x : x;
}

// May be called again on the same bar: a group already there is kept, and a null bar is ignored.
void OneTextSize(platform::Transform* bar) {
  if (bar && !bar->gameObject()->GetComponent<TextSizeGroup>())
    bar->gameObject()->AddComponent<TextSizeGroup>();
}

// `button` must not be null. Returns null, changing nothing, when it has no rect or no label; an
// inactive label still counts.
platform::Transform* ButtonMark(platform::Engine& e, Button* button, float width) {
  auto* body = button->GetComponent<RectTransform>();
  Text* label = button->gameObject()->GetComponentInChildren<Text>(true);
  if (!body || !label) return nullptr;
  // Read as the real size, which holds for a button pinned at one point, as MakeButton does.
  const glm::vec2 size = body->sizeDelta;
  const float inset = size.y * 0.3f;
  const bool rtl = Localizator::IsRightToLeft(Localizator::GetActiveLanguage());
  const float side = rtl ? 1.0f : -1.0f;
  // The mark and the label share the straight part of the pill, the mark at the reading start.
  auto* holder = Place(e, "Mark", &button->transform(),
                       {side * (size.x * 0.5f - inset - width * 0.5f), 0}, {width, size.y * 0.6f});
  // Replaces the label offsets set by MakeButton, leaving 8 units between mark and text. For a 400
  // x 100 button and a 50 unit mark, left to right, the mark is centred at x = -145 and spans -170
  // to -120, and the label starts 88 units in, at -112. Right to left mirrors this.
  if (rtl)
    label->rectTransform()->SetOffsets({inset, 0}, {-(inset + width + 8), 0});
  else
    label->rectTransform()->SetOffsets({inset + width + 8, 0}, {-inset, 0});
  return &holder->transform();
}

}  // namespace scenes::ui_kit
