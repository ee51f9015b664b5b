/*
 * Builds the level's HUD canvas, with score, progress bar, countdown and tap prompt, and returns
 * the parts gathered in a UIElements. The prompts move through animators on unscaled time, so they
 * keep their pace when game time slows or stops. A transparent area across the canvas takes the
 * presses; ConnectTouchArea ties it to the input manager afterwards, so MakeHud has to run first.
 */
#include "scenes/hud_template.h"

#include <cmath>

#include "levelplay/accessibility_settings.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_input_manager.h"
#include "platform/animator.h"
#include "platform/ui.h"
#include "scenes/safe_area.h"
#include "scenes/tap_hand.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "ui/rounded_image.h"
#include "ui/ui_elements.h"

namespace scenes {

namespace {

using namespace platform::ui;
namespace colors = ui_kit::colors;

// The tap hint: press and lift, the ring spreading from the fingertip at each press.
platform::GameObject* MakeHand(platform::Engine& e, platform::Transform* parent, glm::vec2 pos) {
  const TapHand hand = MakeHandArt(e, parent, pos, {0.5f, 0});
  auto* anim = hand.root->AddComponent<platform::Animator>();
  anim->updateMode = platform::Animator::UpdateMode::UnscaledTime;
  platform::Ref<RectTransform> fingers(hand.fingers);
  platform::Ref<RoundedImage> ring(hand.ripple);
  anim->AddState("Tap", 1.3f, true).AddTrack([hand, fingers, ring](float t) {
    if (!fingers || !ring) return;
    // t runs from 0 to 1 over the 1.3 s loop. The press is half a sine, deepest at t = 0.175 and
    // lifted again at 0.35. The ring starts at 0.2, reaches 1 at 0.8 and 1.33 by the loop's end,
    // so Pose has to take values above 1.
    const float press = t < 0.35f ? std::sin(t / 0.35f * 3.14159265f) : 0.0f;
    hand.Pose(press, t < 0.2f ? 0.0f : (t - 0.2f) / 0.6f);
  });
  return hand.root;
}

// Scales a label with a one-off pop, or fades it in and out.
void FadeTrack(platform::AnimatorState& s, platform::Ref<Text> text, float from, float to,
               float scaleFrom) {
  s.AddTrack([text, from, to, scaleFrom](float t) {
    if (!text) return;
    text->color.a = from + (to - from) * t;
    // Eases out, fast at first and slowing into full size: from 1.6 the scale is 1.15 at t = 0.5
    // and 1 at the end. A scaleFrom of 1 holds the scale at 1.
    const float sc = scaleFrom + (1 - scaleFrom) * (1 - (1 - t) * (1 - t));
    text->transform().SetLocalScale(glm::vec3(sc, sc, 1));
  });
}

}  // namespace

platform::GameObject* MakeTapHand(platform::Engine& e, platform::Transform* parent, glm::vec2 pos) {
  return MakeHand(e, parent, pos);
}

UIElements* MakeHud(platform::Engine& e) {
  ui_kit::EnsureTexts();
  // An event system already present is reused. ConnectTouchArea makes the same WindowsAnimate
  // test, so presses are routed through the touch area just when this step has seen to an event
  // system.
  if (WindowsAnimate(e) && !e.FindObjectOfType<EventSystem>(true))
    e.CreateObject("EventSystem")->AddComponent<EventSystem>();
  Canvas* canvas = ui_kit::MakeCanvas(e, "Level UI", 0);
  platform::GameObject* root = canvas->gameObject();
  root->SetTag("Level UI");
  auto* ui = root->AddComponent<UIElements>();
  platform::Transform* r = &root->transform();

  // Presses land here unless a control covers the spot; it is drawn clear.
  auto* touch = CreateUIObject(e, "TouchArea", r)->GetComponent<RectTransform>();
  touch->Stretch();
  touch->gameObject()->AddComponent<Image>()->color = platform::Color{0, 0, 0, 0};

  // Score and progress in the top left corner, inside the safe area: the middle of the top of
  // the screen is where the way ahead runs.
  const glm::vec2 topLeft{0.0f, 1.0f};
  const float top = SafeArea::Top(e);
  // Positions are centres measured from the top left corner: 44 is the margin and 140 half of the
  // 280 width, so the panel spans 44 to 324. Adding 48, half its height, puts its top edge on the
  // safe area's.
  auto* pill = ui_kit::Shape(e, "ScorePanel", r, {44 + 140, -(top + 48)}, {280, 96},
                             platform::Color{0.05f, 0.06f, 0.14f, 0.55f}, 48, topLeft);
  // Not a press target, so a tap on the panel still reaches the touch area beneath.
  pill->raycastTarget = false;
  ui->Score = ui_kit::Label(e, &pill->transform(), "", "0/0", 58, colors::Text);

  auto* track = ui_kit::Shape(e, "Progress", r, {44 + 140, -(top + 96 + 30)}, {260, 14},
                              platform::Color{1, 1, 1, 0.16f}, 7, topLeft);
  track->raycastTarget = false;
  auto* fill = ui_kit::Shape(e, "Fill", &track->transform(), {0, 0}, {0, 0}, colors::Accent, 7);
  fill->raycastTarget = false;
  auto* knob = ui_kit::Shape(e, "Handle", &track->transform(), {0, 0}, {30, 30}, colors::Text, 15);
  knob->raycastTarget = false;
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->interactable = false;  // shows progress; the player cannot drag it
  // A slider that is not interactable takes its disabled tint; white leaves the bar's own colours
  // as they are.
  slider->colors.disabledColor = platform::Color::White();
  slider->fillRect = fill->rectTransform();
  slider->handleRect = knob->rectTransform();
  slider->SetValueWithoutNotify(0);
  ui->Progress = slider;

  // The countdown, big in the middle.
  auto* timerRt = ui_kit::Place(e, "Timer", r, {0, 120}, {600, 300});
  ui->Timer = ui_kit::Label(e, &timerRt->transform(), "", "", 220, colors::Accent);
  auto* timerAnim = ui->Timer->gameObject()->AddComponent<platform::Animator>();
  timerAnim->updateMode = platform::Animator::UpdateMode::UnscaledTime;
  platform::Ref<Text> timerText(ui->Timer);
  timerAnim->AddState("Idle", 0);
  FadeTrack(timerAnim->AddState("Scale", 0.45f), timerText, 1, 1, 1.6f);
  ui->TimerAnimator = timerAnim;

  // The tap prompt with the hand hint above it, near the bottom.
  const glm::vec2 bottom{0.5f, 0.0f};
  ui->Tutor = MakeHand(e, r, {0, 590});
  ui->Tutor->SetActive(false);
  auto* tapRt = ui_kit::Place(e, "TapText", r, {0, 330}, {800, 140}, bottom);
  ui->TapText = ui_kit::Label(e, &tapRt->transform(), "Tap", "Tap!", 96, colors::Text);
  // The Hidden state has no track to set the alpha, so the label has to begin clear by itself.
  ui->TapText->color.a = 0;
  auto* tapAnim = ui->TapText->gameObject()->AddComponent<platform::Animator>();
  tapAnim->updateMode = platform::Animator::UpdateMode::UnscaledTime;
  tapAnim->keepStateOnDisable = true;
  platform::Ref<Text> tapText(ui->TapText);
  tapAnim->AddState("Hidden", 0);
  // AppearTap ends at scale 1 and Breathe begins there, as sin(0) is 0, so the hand-over shows no
  // jump.
  FadeTrack(tapAnim->AddState("AppearTap", 0.35f).Then("Breathe"), tapText, 0, 1, 0.7f);
  tapAnim->AddState("Breathe", 1.6f, true).AddTrack([tapText](float t) {
    if (!tapText) return;
    // Held still for players who asked for less motion.
    const float s = AccessibilitySettings::ReducedMotion(tapText->services())
                        ? 1.0f
                        : 1.0f + 0.05f * std::sin(t * 2 * 3.14159265f);
    tapText->transform().SetLocalScale(glm::vec3(s, s, 1));
  });
  // A scaleFrom of 1 puts the label back to its exact size, whatever scale Breathe left.
  FadeTrack(tapAnim->AddState("DisappearTap", 0.2f), tapText, 1, 0, 1.0f);
  ui->TapTextAnimator = tapAnim;
  return ui;
}

void ConnectTouchArea(UIElements& hud, PlayerInputManager& input) {
  if (!WindowsAnimate(hud.engine())) return;
  platform::GameObject* area = nullptr;
  for (platform::Transform* c : hud.transform().children())
    if (c->gameObject()->name() == "TouchArea") area = c->gameObject();
  if (!area) return;
  // Turned off only once the area is found, so the trigger replaces the manager's own pointer
  // reading; without an area that setting stays as it was.
  input.ReadPointerInput = false;
  platform::Ref<PlayerInputManager> in(&input);
  area->AddComponent<EventTrigger>()->pointerDown.Add([in](const PointerEventData&) {
    if (in) in->OnPointerDown();
  });
}

}  // namespace scenes
