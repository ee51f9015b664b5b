/*
 * Builds the menu's service windows, the win panel's share row and the loading scene from code.
 * The functions lay out widgets, hand them to a component such as RateWindow or PrivacyPolicy and
 * connect buttons to its methods, so the reaction to a tap is mostly decided there and not here.
 * Components that have to work while their window is hidden sit on objects outside it. Pages or
 * groups that share one place on a card are built together and passed to the component, because
 * only one of them can be shown at a time.
 */
#include <algorithm>
#include <vector>

#include "core/log.h"

#include "levels/bundle_uploader.h"
#include "levels/content_packs.h"
#include "levels/project_config.h"
#include "menu/menu_sheduler.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "platform/user_folders.h"
#include "scenes/services_objects.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "services/dorvik_window.h"
#include "services/kestro_ads_ui.h"
#include "services/privacy_policy.h"
#include "services/privacy_policy_localized_text.h"
#include "services/rate_call.h"
#include "services/rate_reverse.h"
#include "services/rate_window.h"
#include "services/screenshot_and_share.h"
#include "services/set_policy_text.h"
#include "ui/rounded_image.h"
#include "uihelpers/input_field_reverse.h"

namespace scenes {

namespace {

using namespace platform::ui;
using ui_kit::ButtonStyle;
namespace colors = ui_kit::colors;

// A dimmed full-screen root holding a rounded panel, hidden, animated like every window.
template <typename T, typename F>
void OnClick(Button* b, T* target, F fn) {
  // The closure lives in the button, which may outlast the target, so it keeps a Ref and tests it
  // at each click; once the target is gone the click does nothing.
  platform::Ref<T> ref(target);
  b->onClick.Add([ref, fn] {
    if (ref) fn(*ref);
  });
}

// A label whose text comes from the consent window's own two-language table.
Text* PolicyLabel(platform::Engine& e, platform::Transform* parent, const char* key, float size,
                  platform::Color color) {
  // Key and text stay empty because PrivacyPolicyLocalizedText supplies the words from its own
  // key. The label is returned so that a caller can still adjust it, as the ads row does with the
  // alignment.
  Text* t = ui_kit::Label(e, parent, "", "", size, color);
  t->gameObject()->AddComponent<PrivacyPolicyLocalizedText>()->key = key;
  return t;
}

// A rounded on/off switch; `knob` shows while on.
Toggle* Switch(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, bool on) {
  auto* track = ui_kit::Shape(e, "Switch", parent, pos, {180, 96}, colors::Soft, 48);
  // Centred 40 to the right on a track 180 wide, the 80-wide knob ends at 80, which leaves 10
  // before the track's edge at 90. It ignores touches so that they reach the track, where the
  // Toggle is.
  auto* knob = ui_kit::Shape(e, "On", &track->transform(), {40, 0}, {80, 80}, colors::Accent, 40);
  knob->raycastTarget = false;
  auto* toggle = track->gameObject()->AddComponent<Toggle>();
  toggle->graphic = knob;
  toggle->SetIsOnWithoutNotify(on);
  return toggle;
}

// A square tick box; ticked, it shows a check mark (a short and a long stroke).
Toggle* TickBox(platform::Engine& e, platform::Transform* parent, glm::vec2 pos) {
  auto* box = ui_kit::Shape(e, "Box", parent, pos, {96, 96}, colors::Soft, 20);
  box->outline = 4;
  auto* back = ui_kit::Shape(e, "Fill", &box->transform(), {0, 0}, {96, 96}, colors::Secondary, 20);
  back->raycastTarget = false;
  // The strokes are upright bars turned about their centres: the short one leans left, the long
  // one right. Their lower ends come to about (-4, -19) and (-11, -22), close enough for the
  // 16-unit widths to overlap and form the corner of the tick. Moving or turning one stroke means
  // adjusting the other.
  auto* shortStroke =
      ui_kit::Shape(e, "Short", &back->transform(), {-17, -6}, {16, 38}, colors::SecondaryText, 8);
  shortStroke->transform().SetLocalEulerZ(45.0f);
  shortStroke->raycastTarget = false;
  auto* longStroke =
      ui_kit::Shape(e, "Long", &back->transform(), {9, 2}, {16, 62}, colors::SecondaryText, 8);
  longStroke->transform().SetLocalEulerZ(-40.0f);
  longStroke->raycastTarget = false;
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->graphic = back;
  // The strokes go with the fill the toggle shows and hides.
  std::vector<platform::Ref<RoundedImage>> strokes{platform::Ref<RoundedImage>(shortStroke),
                                                   platform::Ref<RoundedImage>(longStroke)};
  auto show = [strokes](bool on) {
    for (const auto& s : strokes)
      if (s) s->SetEnabled(on);
  };
  toggle->onValueChanged.Add(show);
  // Setting the state without notice skips the listener just added, hence the direct show(false)
  // after it. Code that later sets this box silently would leave the strokes as they were.
  toggle->SetIsOnWithoutNotify(false);
  show(false);
  return toggle;
}

// Keeps a scroll bar's thumb where the view is (1 with the text at its top), and the bar
// hidden while everything fits.
class ScrollThumb : public platform::Component {
 public:
  // ScrollHint fills all four fields; Bar is the object this component sits on, and Thumb belongs
  // to one of its children.
  ScrollRect* Scroll = nullptr;
  RectTransform* Thumb = nullptr;
  platform::GameObject* Bar = nullptr;
  // The farthest the thumb's centre may move up or down from the middle of the track.
  float Travel = 0;
  void LateUpdate() override {
    if (!Scroll || !Thumb) return;
    const glm::vec2 at = Scroll->normalizedPosition();
    const RectTransform* content = Scroll->content.get();
    const RectTransform* view = Scroll->gameObject()->GetComponent<RectTransform>();
    // A missing content or view counts as fitting. The one unit of slack absorbs tiny layout
    // differences: in a view of 900, content of 900.5 fits and content of 902 scrolls.
    const bool scrolls = content && view && content->rect().height > view->rect().height + 1.0f;
    // The images are disabled, not the Bar object: this component sits on Bar, and deactivating it
    // would stop the updates that have to bring the bar back when the text grows.
    for (auto* g : Bar->GetComponentsInChildren<RoundedImage>(true)) g->SetEnabled(scrolls);
    // Maps 0..1 onto -Travel..+Travel, so 1 is the top, 0.5 the middle and 0 the bottom. The clamp
    // keeps the thumb on its track while the view is pulled past either end.
    Thumb->anchoredPosition = {0, (std::clamp(at.y, 0.0f, 1.0f) * 2.0f - 1.0f) * Travel};
  }
};

// A thin bar at the right of a scroll view whose thumb follows the scroll: the text goes on.
void ScrollHint(platform::Engine& e, RectTransform* view, ScrollRect* scroll, float height) {
  constexpr float kThumb = 170, kInset = 18;
  // The track hangs on the view and not on its content, otherwise it would scroll away with the
  // text. At 16 in from the right edge and 10 wide, it fits in the 30 units the policy text leaves
  // free on that side.
  auto* track = ui_kit::Shape(e, "ScrollTrack", &view->transform(), {-16, 0},
                              {10, height - 2 * kInset}, colors::Soft, 5, {1, 0.5f});
  track->raycastTarget = false;
  auto* thumb =
      ui_kit::Shape(e, "Thumb", &track->transform(), {0, 0}, {10, kThumb}, colors::Muted, 5);
  thumb->raycastTarget = false;
  auto* keeper = track->gameObject()->AddComponent<ScrollThumb>();
  keeper->Scroll = scroll;
  keeper->Thumb = thumb->rectTransform();
  keeper->Bar = track->gameObject();
  // Half of what the track has left beside the thumb. For a height of 900 the track is 864 long
  // and Travel is (864 - 170) / 2 = 347; the thumb's end then reaches 347 + 85 = 432, exactly the
  // end of the track.
  keeper->Travel = (height - 2 * kInset - kThumb) * 0.5f;
}

}  // namespace

// Builds one card with three pages of the same size on top of each other: the stars, the comment
// form and the thanks. The RateWindow receives each page along with the stars and the input field.
// The RateCall that is returned leads to the window through its own RateWindow field.
RateCall* MakeRatePrompt(platform::Engine& e, platform::Transform* canvas) {
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<RateWindow>(e, canvas, "RateWindow", {880, 700}, &panel, false);
  platform::Transform* p = &panel->transform();
  // Both pictures are set before the stars are made, because each star takes its first sprite from
  // Off in the loop below.
  w->On.path = "pictures/star_cat_active.png";
  w->Off.path = "pictures/star_disabled.png";

  // The main page: five stars.
  auto* main = ui_kit::Place(e, "Main", p, {0, 0}, {880, 700});
  auto* title = ui_kit::Place(e, "Title", &main->transform(), {0, -110}, {780, 110}, {0.5f, 1});
  ui_kit::Label(e, &title->transform(), "Window.Rate.Title", "Enjoying Lumivo?", 70, colors::Text);
  auto* line = ui_kit::Place(e, "Text", &main->transform(), {0, -210}, {780, 80}, {0.5f, 1});
  ui_kit::Label(e, &line->transform(), "Window.Rate.Text", "Tap a star to rate the game", 44,
                colors::Muted);
  auto* row = ui_kit::Place(e, "Stars", &main->transform(), {0, -5}, {800, 150});
  // A tap on a star goes to this component and not straight to the window, which is why it is
  // given both the window and the star objects.
  auto* reverse = row->gameObject()->AddComponent<RateReverse>();
  reverse->RateWindow = w;
  // Stars stand 150 apart around the middle: i = 0 gives -300, i = 2 gives 0 and i = 4 gives 300.
  // Rate receives this zero-based index, so the fifth star passes 4. Both Stars lists are filled
  // in the same pass, which keeps an index pointing at the same star in each.
  for (int i = 0; i < 5; ++i) {
    auto* star =
        ui_kit::Place(e, "Star", &row->transform(), {-300.0f + 150.0f * float(i), 0}, {130, 130});
    auto* img = star->gameObject()->AddComponent<Image>();
    img->sprite = w->Off;
    img->preserveAspect = true;
    auto* b = star->gameObject()->AddComponent<Button>();
    OnClick(b, reverse, [i](RateReverse& r) { r.Rate(i); });
    w->Stars.push_back(img);
    reverse->Stars.push_back(star);
  }
  Button* later = ui_kit::MakeButton(e, "Later", &main->transform(), {0, -220}, {420, 110},
                                     "Button.NoThanks", "No, thanks", ButtonStyle::Quiet);
  OnClick(later, w, [](RateWindow& x) { x.No(); });
  // The page with the stars goes into the field called AndroidWindow; the form and the thanks page
  // follow as InputWindow and Thanks.
  w->AndroidWindow = main->gameObject();

  // One to three stars: the comment form.
  auto* form = ui_kit::Place(e, "Comment", p, {0, 0}, {880, 700});
  auto* ft = ui_kit::Place(e, "Title", &form->transform(), {0, -110}, {780, 130}, {0.5f, 1});
  ui_kit::Label(e, &ft->transform(), "Window.Rate.Comment", "Tell us what we could do better", 52,
                colors::Text);
  auto* box = ui_kit::Shape(e, "Input", &form->transform(), {0, 10}, {760, 240}, colors::Soft, 32);
  // The hint and the typed text get the same font size, alignment and offsets, so the first typed
  // letter appears where the hint began. Change them as a pair.
  Text* hint = ui_kit::Label(e, &box->transform(), "Window.Rate.CommentHint",
                             "Write your comment here", 40, colors::Muted, TextAnchor::UpperLeft);
  hint->rectTransform()->SetOffsets({30, 24}, {-30, -24});
  Text* typed =
      ui_kit::Label(e, &box->transform(), "", "", 40, colors::Text, TextAnchor::UpperLeft);
  typed->rectTransform()->SetOffsets({30, 24}, {-30, -24});
  auto* caret = CreateUIObject(e, "Caret", &box->transform())->AddComponent<InputCaret>();
  caret->color = colors::Accent;
  auto* input = box->gameObject()->AddComponent<InputField>();
  input->textComponent = typed;
  input->placeholder = hint;
  input->lineType = InputField::LineType::MultiLine;
  // What shrinking the text to its smallest still fits in the box.
  input->characterLimit = 200;
  // Caret and field refer to each other's objects, and the caret is made first, so this link has
  // to wait until the field exists.
  caret->field = input;
  auto* typing = box->gameObject()->AddComponent<InputFieldReverse>();
  // Mind the names: the InputField member takes the typed Text, not the InputField component, and
  // TextField takes the hint.
  typing->InputField = typed;
  typing->TextField = hint;
  w->CommentField = input;
  Button* send = ui_kit::MakeButton(e, "Send", &form->transform(), {0, -220}, {420, 120},
                                    "Window.Rate.Send", "Send", ButtonStyle::Primary);
  OnClick(send, w, [](RateWindow& x) { x.SendComment(); });
  w->InputWindow = form->gameObject();

  // The thanks page.
  auto* thanks = ui_kit::Place(e, "Thanks", p, {0, 0}, {880, 700});
  auto* tt = ui_kit::Place(e, "Title", &thanks->transform(), {0, 60}, {780, 140});
  ui_kit::Label(e, &tt->transform(), "Window.Rate.Thanks", "Thank you!", 80, colors::Accent);
  Button* close = ui_kit::MakeButton(e, "Close", &thanks->transform(), {0, -200}, {420, 120},
                                     "Button.Close", "Close", ButtonStyle::Secondary);
  OnClick(close, w, [](RateWindow& x) { x.CloseWindow(); });
  w->Thanks = thanks->gameObject();
  // The pages cover each other, so the card must begin with just the stars active. Switching the
  // other two off comes last, after their widgets have been built and wired.
  form->gameObject()->SetActive(false);
  thanks->gameObject()->SetActive(false);

  // The caller's canvas is not its parent and the window is not its host, so hiding the window
  // does not switch off the component that decides when to open it.
  auto* call = e.CreateObject("RateCall")->AddComponent<RateCall>();
  call->RateWindow = w;
  ConnectRateCall(*call);
  return call;
}

void ConnectRateCall(RateCall& call) {
  // The menu is looked up at each call and not captured, so the closure never holds on to a menu
  // that has been replaced. Without a menu the level reads as 0.
  call.MenuLevel = [] {
    MenuSheduler* menu = MenuSheduler::instance.get();
    return menu ? menu->GetCurrentLevel() : 0;
  };
}

// Lays out the consent card and passes its pieces to a PrivacyPolicy, which is returned. From top
// to bottom come the title, the scrolling text, the optional web link and then one of two groups:
// the tick with the accept button before consent, or the ads switch with withdrawing and closing
// after it.
PrivacyPolicy* MakePrivacyWindow(platform::Engine& e, platform::Transform* canvas, Window* tutorial,
                                 std::vector<platform::GameObject*> hide,
                                 std::function<void()> startFirstLevel) {
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<Window>(e, canvas, "PrivacyWindow", {920, 1640}, &panel, false);
  platform::Transform* p = &panel->transform();
  // On its own object: the window starts hidden, and the policy must start with the menu.
  auto* policy = CreateUIObject(e, "PrivacyPolicy", canvas)->AddComponent<PrivacyPolicy>();
  policy->PolicyWindow = w;
  policy->StartTutorialWindow = tutorial;
  policy->HideObjects = std::move(hide);
  policy->StartFirstLevel = std::move(startFirstLevel);

  auto* title = ui_kit::Place(e, "Title", p, {0, -90}, {820, 100}, {0.5f, 1});
  PolicyLabel(e, &title->transform(), "PrivacyPolicyTitle", 64, colors::Text);

  // Everything but the title waits one frame behind a loading line.
  auto* loading = ui_kit::Place(e, "Loading", p, {0, 0}, {860, 100});
  PolicyLabel(e, &loading->transform(), "Loading", 48, colors::Muted);
  policy->LoadingTxt = loading->gameObject();
  auto* main = ui_kit::Place(e, "Main", p, {0, 0}, {920, 1640});
  policy->MainObjects = main->gameObject();
  platform::Transform* m = &main->transform();

  // The policy text in a scroll view.
  auto* view = ui_kit::Place(e, "Text", m, {0, -170}, {820, 900}, {0.5f, 1});
  // With the pivot on the top edge, -170 is measured to the top of the view and not to its middle.
  // The view runs from 170 to 1070 below the card's top, and the link, centred at 1140 and 84
  // high, starts at 1098.
  view->pivot = {0.5f, 1};
  // The text turns its own raycastTarget off, so this backing is what a drag on the text lands on.
  auto* viewBack = view->gameObject()->AddComponent<RoundedImage>();
  viewBack->color = platform::Color{0, 0, 0, 0.18f};
  viewBack->radius = 28;
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  auto* content = CreateUIObject(e, "Content", &view->transform())->GetComponent<RectTransform>();
  // Anchored along the view's top edge with the pivot there too, the content grows downwards when
  // the fitter sets its height from the text; the 900 is just a starting value. The -60 narrows it
  // by 30 on each side.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {-60, 900};
  content->anchoredPosition = {0, -24};
  scroll->content = content;
  Text* body = content->gameObject()->AddComponent<Text>();
  body->fontSize = 38;
  body->color = colors::Text;
  body->alignment = TextAnchor::UpperLeft;
  body->raycastTarget = false;
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  ScrollHint(e, view, scroll, 900);
  // Content takes the ScrollRect itself, not the content rect inside it.
  policy->Content = scroll;
  policy->PrivacyPolicyTxt = body;
  content->gameObject()->AddComponent<SetPolicyText>()->PolicyComponent = body;

  // The full policy on the web.
  const std::string url = AndroidProjectConfig::Get().Services.PrivacyUrl;
  if (!url.empty()) {
    // Shown as the address itself: it reads the same in every language.
    std::string shown = url.substr(url.find("://") == std::string::npos ? 0 : url.find("://") + 3);
    Button* link =
        ui_kit::MakeButton(e, "Link", m, {0, -1140}, {660, 84}, "", shown, ButtonStyle::Quiet);
    // Both anchors move to the card's top centre, so that -1140 counts from the top like the rows
    // around it. Moving just one would stretch the button between two heights.
    link->GetComponent<RectTransform>()->anchorMin =
        link->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    // The closure owns a copy of the URL and asks for the Device at the moment of the click; where
    // there is none, nothing happens.
    link->onClick.Add([url, &s = e.services()] {
      if (platform::Device* d = s.Get<platform::Device>()) d->OpenURL(url);
    });
  }

  // Before consent: the tick and the accept button, shown and hidden together.
  auto* accept = ui_kit::Place(e, "Accept", m, {0, -1250}, {820, 320}, {0.5f, 1});
  accept->pivot = {0.5f, 1};
  auto* tickRow = ui_kit::Place(e, "Tick", &accept->transform(), {0, -70}, {820, 120}, {0.5f, 1});
  policy->AgreeTggl = TickBox(e, &tickRow->transform(), {-350, 0});
  auto* tickLabel = ui_kit::Place(e, "Label", &tickRow->transform(), {60, 0}, {660, 120});
  ui_kit::Label(e, &tickLabel->transform(), "Privacy.CheckBox",
                "I have read and accept the privacy policy", 40, colors::Text,
                TextAnchor::MiddleLeft);
  auto* agreeRow =
      ui_kit::Place(e, "AgreeRow", &accept->transform(), {0, -240}, {820, 130}, {0.5f, 1});
  Button* agree = ui_kit::MakeButton(e, "Agree", &agreeRow->transform(), {0, 0}, {560, 130}, "", "",
                                     ButtonStyle::Primary);
  // The button is made without words; its texts, inactive ones included, take the key "Agree" from
  // the consent window's own table.
  for (Text* t : agree->gameObject()->GetComponentsInChildren<Text>(true))
    t->gameObject()->AddComponent<PrivacyPolicyLocalizedText>()->key = "Agree";
  OnClick(agree, policy, [](PrivacyPolicy& x) { x.Agree(); });
  // AgreeBtn is the whole group, so hiding it takes the tick along; AgreeButton is the button
  // alone.
  policy->AgreeBtn = accept->gameObject();
  policy->AgreeButton = agree;
  platform::Ref<PrivacyPolicy> ref(policy);
  // Runs beside the listener TickBox added for its strokes, and tells the policy the new state on
  // every change by the player.
  policy->AgreeTggl->onValueChanged.Add([ref](bool on) {
    if (ref) ref->CheckBoxLink(on);
  });

  // After consent: the ads switch, withdrawing and closing (in the tick's and accept's place).
  auto* adsRow = ui_kit::Place(e, "AdsRow", m, {0, -1300}, {820, 120}, {0.5f, 1});
  auto* adsLabel = ui_kit::Place(e, "Label", &adsRow->transform(), {-120, 0}, {560, 120});
  PolicyLabel(e, &adsLabel->transform(), "PersonalizedAds", 46, colors::Text)->alignment =
      TextAnchor::MiddleLeft;
  // The switch starts on, and no listener is attached here: the policy is given the Toggle itself.
  policy->PersonalizedAdsTggl = Switch(e, &adsRow->transform(), {300, 0}, true);
  policy->PersonilizedAds = adsRow->gameObject();
  auto* bottom = ui_kit::Place(e, "Actions", m, {0, -1480}, {820, 130}, {0.5f, 1});
  // Withdrawing is the longer word in most languages: its button takes the wider share.
  Button* waiver = ui_kit::MakeButton(e, "Waiver", &bottom->transform(), {-160, 0}, {480, 120}, "",
                                      "", ButtonStyle::Quiet);
  for (Text* t : waiver->gameObject()->GetComponentsInChildren<Text>(true))
    t->gameObject()->AddComponent<PrivacyPolicyLocalizedText>()->key = "Waiver";
  OnClick(waiver, policy, [](PrivacyPolicy& x) { x.Waiver(); });
  Button* close = ui_kit::MakeButton(e, "Close", &bottom->transform(), {250, 0}, {300, 120},
                                     "Button.Close", "Close", ButtonStyle::Primary);
  OnClick(close, policy, [](PrivacyPolicy& x) { x.Close(); });
  ui_kit::OneTextSize(&bottom->transform());
  // TextButtonWaiver and DisagreeBtn are the same object, so showing or hiding it through one
  // field also changes what the other refers to.
  policy->TextButtonWaiver = waiver->gameObject();
  policy->DisagreeBtn = waiver->gameObject();
  policy->CloseBtn = close->gameObject();
  return policy;
}

// The KestroAdsUI sits on the button's holder, apart from the window it opens, and receives the
// picture, the "AD" mark, the caption and the window. Tapping the small picture opens the window;
// the link is followed from the Play button inside it.
KestroAdsUI* MakePromotion(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                           platform::Transform* windows) {
  auto* holder = ui_kit::Place(e, "Promotion", parent, pos, {200, 130});
  auto* ui = holder->gameObject()->AddComponent<KestroAdsUI>();
  auto* pic = ui_kit::Place(e, "Button", &holder->transform(), {-30, 0}, {110, 110});
  ui->ButtonImage = pic->gameObject()->AddComponent<Image>();
  ui->ButtonImage->preserveAspect = true;
  OnClick(pic->gameObject()->AddComponent<Button>(), ui,
          [](KestroAdsUI& x) { x.OnClick_OpenLinkWindow(); });
  auto* ad = ui_kit::Shape(e, "AD", &holder->transform(), {62, -36}, {64, 36}, colors::Soft, 18);
  ad->raycastTarget = false;
  ui_kit::Label(e, &ad->transform(), "", "AD", 24, colors::Muted);
  ui->AD = ad->gameObject();

  // The small window: caption, picture, the link and closing.
  auto* root = CreateUIObject(e, "PromotionWindow", windows);
  root->GetComponent<RectTransform>()->Stretch();
  auto* win = root->AddComponent<Dorvik::Window>();
  auto* dim = CreateUIObject(e, "Panel", &root->transform());
  dim->GetComponent<RectTransform>()->Stretch();
  dim->AddComponent<Image>()->color = colors::Dim;
  auto* panel = ui_kit::Shape(e, "Card", &dim->transform(), {0, 0}, {820, 900}, colors::Panel, 56);
  panel->gameObject()->AddComponent<EventTrigger>();
  auto* name = ui_kit::Place(e, "Name", &panel->transform(), {0, -90}, {740, 100}, {0.5f, 1});
  ui->Name = ui_kit::Label(e, &name->transform(), "", "", 60, colors::Text);
  auto* image = ui_kit::Place(e, "Image", &panel->transform(), {0, 60}, {400, 400});
  ui->Image = image->gameObject()->AddComponent<Image>();
  ui->Image->preserveAspect = true;
  ui->Image->raycastTarget = false;
  Button* open = ui_kit::MakeButton(e, "Open", &panel->transform(), {0, -235}, {520, 120},
                                    "Button.Play", "Play", ButtonStyle::Primary);
  OnClick(open, ui, [](KestroAdsUI& x) { x.OnClick_KestroLink(); });
  Button* close = ui_kit::MakeButton(e, "Close", &panel->transform(), {0, -375}, {380, 100},
                                     "Button.Close", "Close", ButtonStyle::Quiet);
  OnClick(close, ui, [](KestroAdsUI& x) { x.OnClick_CloseLinkWindow(); });
  // Only the dimmed child is switched off. The root with the Window component stays active, and
  // WindowPanel tells that component which object to show.
  win->WindowPanel = dim;
  dim->SetActive(false);
  ui->AdsWindow = win;
  // Without a user data folder PictureFolder keeps its default. The name is appended as it is, so
  // the folder has to bring its own trailing separator.
  if (auto folder = platform::UserDataFolder()) ui->PictureFolder = folder.value() + "promotion";
  return ui;
}

void AddShareRow(platform::Engine& e, platform::Transform* panel, platform::Transform* canvas) {
  // The row's height of 110 is part of the lift of 69 below, which is half of 138, or 110 plus 28
  // of spacing. Changing the height means changing the lift as well.
  auto* row = ui_kit::Place(e, "Share", panel, {0, 0}, {760, 110});
  ui_kit::OneTextSize(&row->transform());
  // The stacked panel grows by the row and its spacing on both sides: lift it by half, so its
  // bottom stays where it was.
  if (auto* rt = panel->gameObject()->GetComponent<RectTransform>()) rt->anchoredPosition.y += 69;
  auto* share = row->gameObject()->AddComponent<ScreenshotAndShare>();
  // The revealed picture fills the screen above the win panel.
  auto* frame = CreateUIObject(e, "CaptureFrame", canvas)->GetComponent<RectTransform>();
  // The frame draws nothing and serves as a measure: with no size of its own it follows its
  // anchors, the upper 53% of the canvas. On a canvas 1920 high it would start about 902 above the
  // bottom.
  frame->anchorMin = {0, 0.47f};
  frame->anchorMax = {1, 1};
  frame->sizeDelta = {0, 0};
  share->ScreenshotCaptureFrame = frame;
  share->Canvas = canvas->gameObject()->GetComponent<RectTransform>();
  if (auto folder = platform::UserDataFolder())
    share->CaptureFile = folder.value() + "screenshot.png";
  Button* shareButton =
      ui_kit::MakeButton(e, "ShareButton", &row->transform(), {ui_kit::Mirror(-190), 0}, {360, 110},
                         "Button.Share", "Share", ButtonStyle::Quiet);
  // The number selects what the component does: 0 comes from Share here and 2 from Save below, so
  // both must agree with ScreenshotAndShare::Action.
  OnClick(shareButton, share, [](ScreenshotAndShare& x) { x.Action(0); });
  Button* save = ui_kit::MakeButton(e, "SaveButton", &row->transform(), {ui_kit::Mirror(190), 0},
                                    {360, 110}, "Button.Save", "Save", ButtonStyle::Quiet);
  OnClick(save, share, [](ScreenshotAndShare& x) { x.Action(2); });
}

// Registers a builder that runs when the scene is loaded, not now. It draws the title and the
// progress line, then gives the BundleUploader that line, the bundle settings, a folder and the
// scene to go on to.
void RegisterLoadingScene(platform::Engine& engine) {
  engine.RegisterScene("Loading", [](platform::Scene& scene) {
    platform::Engine& e = scene.engine();
    ui_kit::EnsureTexts();
    Canvas* canvas = ui_kit::MakeCanvas(e, "Loading UI", 0);
    auto* back =
        CreateUIObject(e, "Background", &canvas->transform())->GetComponent<RectTransform>();
    back->Stretch();
    back->gameObject()->AddComponent<Image>()->color = platform::Color{0.08f, 0.09f, 0.16f, 1};
    auto* title = ui_kit::Place(e, "Title", &canvas->transform(), {0, 120}, {800, 160});
    ui_kit::Label(e, &title->transform(), "", "Lumivo", 120, colors::Text);
    auto* line = ui_kit::Place(e, "Progress", &canvas->transform(), {0, -80}, {900, 200});
    Text* progress = ui_kit::Label(e, &line->transform(), "", "0%", 48, colors::Muted);
    auto* up = e.CreateObject("BundleUploader")->AddComponent<BundleUploader>();
    const ServicesConfig& s = AndroidProjectConfig::Get().Services;
    up->Progress = progress;
    up->Url = s.BundleUrl;
    up->PublicKey = s.BundlePublicKey;
    up->TimeoutSeconds = s.BundleTimeoutSeconds;
    up->MaxBytes = s.BundleMaxBytes;
    if (auto folder = platform::UserDataFolder()) up->ContentFolder = folder.value() + "content";
    // Looked up while the loading scene is being built, so "Splash" counts if it has been
    // registered by then, even after this function ran; otherwise the menu follows.
    up->Scene = e.HasScene("Splash") ? "Splash" : "Menu";
    up->InstallKeeper = [](const std::string& folder) {
      // The installation happens inside this log message: Install does the work and returns the
      // number printed. Removing the log line would also stop the packs from being installed.
      core::Log::Info("Level Keeper [TEST]: " + std::to_string(ContentPacks::Install(folder)) +
                      " packs from " + folder);
    };
  });
}

}  // namespace scenes
