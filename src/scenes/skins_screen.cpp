/*
 * Assembles the skins screen in code and connects the components that run it. The logic gets an
 * object of its own first, because the preview component is later attached to that object while
 * its visible parts sit in the window. The list, the centring and the middle band share one scroll
 * view, and the last two read the items through the list each time they are asked. Handlers that
 * outlive this function hold a Ref and test it before use, so a destroyed target makes them do
 * nothing.
 */
#include "scenes/skins_screen.h"

#include "economy/coins_panel.h"
#include "locale/localizator.h"
#include "menu/scroll_centering.h"
#include "platform/animator.h"
#include "platform/ui.h"
#include "scenes/economy_setup.h"
#include "scenes/economy_templates.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "skins/skin_component.h"
#include "skins/skins_logic.h"
#include "skins/skins_middle_band.h"
#include "skins/skins_preview_and_button.h"
#include "skins/skins_ui.h"
#include "ui/rounded_image.h"
#include "ui/window.h"

namespace scenes {

namespace {

using namespace platform::ui;
namespace colors = ui_kit::colors;

// Hands back the same shape, so it can wrap the call that creates it. Used on decoration, which
// would otherwise catch clicks meant for the button under it.
RoundedImage* Quiet(RoundedImage* r) {
  r->raycastTarget = false;
  return r;
}

// A small film camera: the sign of a skin opened by a video.
void VideoIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, float size) {
  // Body and lens meet exactly: the body's right edge is at -0.12 + 0.31 = 0.19 of the size, and
  // the lens's left edge at 0.3 - 0.11 = 0.19. Change one width and the other's offset must
  // follow.
  Quiet(ui_kit::Shape(e, "Body", parent, pos + glm::vec2(-size * 0.12f, 0),
                      {size * 0.62f, size * 0.5f}, colors::Text, size * 0.1f));
  Quiet(ui_kit::Shape(e, "Lens", parent, pos + glm::vec2(size * 0.3f, 0),
                      {size * 0.22f, size * 0.36f}, colors::Text, size * 0.06f));
}

// One list item: its look in a ring, and a price or video badge under it.
platform::Template ItemTemplate() {
  platform::Template t;
  t.name = "SkinItem";
  t.build = [](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* root = CreateUIObject(e, "SkinItem", parent);
    auto* rt = root->GetComponent<RectTransform>();
    // Anchored to the top middle, so an item's position counts down from the top of the list's
    // content.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->sizeDelta = {300, 300};
    auto* back = root->AddComponent<RoundedImage>();
    back->color = platform::Color{1, 1, 1, 0.06f};
    // Half of the 300 side, which rounds the square into a full circle. The frame uses the same
    // radius to stay on its edge.
    back->radius = 150;
    auto* frame =
        ui_kit::Shape(e, "Frame", &root->transform(), {0, 0}, {300, 300}, colors::Secondary, 150);
    frame->outline = 6;
    frame->raycastTarget = false;
    platform::GameObject* look = CreateUIObject(e, "Look", &root->transform());
    // Price and video badges share one place as alternatives. Both are built here and handed to
    // SkinComponent as PriceParent and AdParent.
    auto* price = Quiet(
        ui_kit::Shape(e, "Price", &root->transform(), {0, -130}, {190, 70}, colors::Panel, 35));
    MakeCoinIcon(e, &price->transform(), {-55, 0}, 46);
    auto* priceText = ui_kit::Place(e, "Count", &price->transform(), {22, 0}, {110, 64});
    Text* coins = ui_kit::Label(e, &priceText->transform(), "", "0", 40, colors::Accent);
    auto* ad = Quiet(
        ui_kit::Shape(e, "Video", &root->transform(), {0, -130}, {130, 70}, colors::Secondary, 35));
    VideoIcon(e, &ad->transform(), {0, 0}, 64);
    // The component is added and its fields are filled within one batch; a new field belongs
    // before EndBatch too.
    e.BeginBatch();
    auto* item = root->AddComponent<SkinComponent>();
    item->Frame = frame;
    item->Coins = coins;
    item->SkinParent = &look->transform();
    item->PriceParent = price->gameObject();
    item->AdParent = ad->gameObject();
    item->LookScale = 0.72f;
    e.EndBatch();
    auto* button = root->AddComponent<Button>();
    button->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    platform::Ref<SkinComponent> ref(item);
    button->onClick.Add([ref] {
      if (!ref) return;
      ref->OnClick_Skin();
      // Looked up at click time, since the template knows only its own item. The skin is picked
      // first, so a click still works when there is no centring to scroll with.
      if (auto* centring = ref->engine().FindObjectOfType<ScrollCentering>())
        centring->SetTarget(ref->gameObject(), ScrollCentering::ScrollPos);
    });
    return root;
  };
  return t;
}

}  // namespace

SkinsScreen MakeSkinsScreen(platform::Engine& e, platform::Transform* windows) {
  GameConfig& config = SharedGameConfig();
  SkinsScreen out;
  e.BeginBatch();
  auto* logic = e.CreateObject("SkinsLogic")->AddComponent<SkinsLogic>();
  logic->Config = &config;
  logic->PriceData = EconomyConfig::Get().skinPrices;
  logic->SkinsData = StartingSkins();
  e.EndBatch();
  out.logic = logic;

  auto* screen = MakeScreenRoot<Window>(e, windows, "SkinsScreen");
  out.screen = screen;
  // The content goes into the child named Panel when the screen root has one, and straight onto
  // the root otherwise.
  platform::Transform* panel = nullptr;
  for (platform::Transform* c : screen->transform().children())
    if (c->gameObject()->name() == "Panel") panel = c;
  platform::Transform* p = panel ? panel : &screen->transform();
  const glm::vec2 top{0.5f, 1};

  auto* title = ui_kit::Place(e, "Title", p, {0, -130}, {560, 110}, top);
  ui_kit::Label(e, &title->transform(), "Skins.Title", "Skins", 80, colors::Text);
  auto* close = ui_kit::Shape(e, "Close", p, {120, -130}, {112, 112}, colors::Soft, 56, {0, 1});
  // Two bars crossed at right angles draw the close sign without a texture.
  for (float angle : {45.0f, -45.0f}) {
    auto* bar =
        Quiet(ui_kit::Shape(e, "Bar", &close->transform(), {0, 0}, {60, 10}, colors::Text, 5));
    bar->transform().SetLocalEulerZ(angle);
  }
  platform::Ref<Window> screenRef(screen);
  close->gameObject()->AddComponent<Button>()->onClick.Add([screenRef] {
    if (screenRef) screenRef->CloseWindow();
  });
  MakeCoinsPill(e, p, {-160, -130}, {1, 1}, {240, 96}, platform::Color{0, 0, 0, 0.32f});

  // The preview and its action.
  auto* stage = Quiet(ui_kit::Shape(e, "Stage", p, {0, -520}, {440, 440},
                                    platform::Color{0.30f, 0.22f, 0.62f, 0.30f}, 220, top));
  // The preview goes 150 below its holder; the holder is raised by as much (scaled) to centre it.
  auto* previewHolder = ui_kit::Place(e, "Preview", &stage->transform(), {0, 150 * 1.9f}, {10, 10});
  // The scale also stretches the child's offset: 150 down becomes 150 * 1.9 = 285, which the 285
  // up cancels. Change the factor in both places or the preview leaves the middle of the stage.
  previewHolder->transform().SetLocalScale(glm::vec3(1.9f, 1.9f, 1));
  auto* nameRt = ui_kit::Place(e, "Name", p, {0, -810}, {700, 90}, top);
  Text* name = ui_kit::Label(e, &nameRt->transform(), "", "", 58, colors::Text);

  // Made without a text of its own, because the Apply, Chosen, Cost and Ads contents are laid over
  // each other on it and handed to the preview component.
  Button* action = ui_kit::MakeButton(e, "Action", p, {0, -940}, {560, 130}, "", "",
                                      ui_kit::ButtonStyle::Primary);
  auto* actionRt = action->GetComponent<RectTransform>();
  // Moves the anchors to the top edge, so that -940 is measured from there like the name's -810.
  actionRt->anchorMin = actionRt->anchorMax = top;
  auto* body = action->GetComponent<RoundedImage>();
  platform::Transform* a = &action->transform();
  auto label = [&](const char* labelName, const char* key, const char* text) {
    auto* rt = ui_kit::Place(e, labelName, a, {0, 0}, {540, 120});
    ui_kit::Label(e, &rt->transform(), key, text, 54, colors::AccentText);
    return rt->gameObject();
  };
  platform::GameObject* apply = label("Apply", "Skins.Wear", "Wear");
  platform::GameObject* chosen = label("Chosen", "Skins.Selected", "Selected");
  // The label helper gives each text the same accent colour, so the one for a skin already worn is
  // recoloured afterwards.
  for (platform::Transform* c : chosen->transform().children())
    if (auto* t = c->gameObject()->GetComponent<Text>()) t->color = colors::Muted;
  // Buy, then what it costs: the word at the reading start, the price after it.
  const bool rtl = Localizator::IsRightToLeft(Localizator::GetActiveLanguage());
  // Mirrors the cost row by flipping its x offsets. The language is read once, so the direction is
  // settled when the screen is built.
  const float side = rtl ? -1.0f : 1.0f;
  auto* costRt = ui_kit::Place(e, "Cost", a, {0, 0}, {540, 120});
  // Left to right, Buy covers -240 to 0, the coin 13 to 77 and the price 100 to 250. Both texts
  // align towards the coin, so the row stays together whatever the length of the word or the
  // number.
  auto* buyRt = ui_kit::Place(e, "Buy", &costRt->transform(), {side * -120, 0}, {240, 110});
  ui_kit::Label(e, &buyRt->transform(), "Skins.Buy", "Buy", 54, colors::AccentText,
                rtl ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight);
  MakeCoinIcon(e, &costRt->transform(), {side * 45, 0}, 64);
  auto* costTextRt = ui_kit::Place(e, "Price", &costRt->transform(), {side * 175, 0}, {150, 110});
  Text* costText = ui_kit::Label(e, &costTextRt->transform(), "", "0", 56, colors::AccentText,
                                 rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
  platform::GameObject* ads = label("Ads", "Button.WatchVideo", "Watch video");

  auto* notEnough = MakeNotEnoughCoinsWindow(e, windows);
  e.BeginBatch();
  // Beside the logic, not on the screen: it answers on every menu entry (the new-skin sign on
  // the menu's button), also before the screen is first opened.
  auto* preview = logic->gameObject()->AddComponent<SkinsPreviewAndButton>();
  preview->notEnoughWindow = notEnough;
  preview->previewParent = &previewHolder->transform();
  preview->btnFrame = body;
  preview->btnAction = costText;
  preview->cost = costRt->gameObject();
  preview->costText = costText;
  preview->apply = apply;
  preview->choosen = chosen;
  preview->ads = ads;
  preview->skinName = name;
  e.EndBatch();
  out.preview = preview;
  platform::Ref<SkinsPreviewAndButton> previewRef(preview);
  // One handler serves every state of the button; what a click does is decided in the preview
  // component.
  action->onClick.Add([previewRef] {
    if (previewRef) previewRef->OnClick();
  });

  // The list below, scrolling.
  auto* view = CreateUIObject(e, "List", p)->GetComponent<RectTransform>();
  view->Stretch();
  // The list fills the panel from 1060 below its top, clear of the action button, down to the
  // bottom edge.
  view->SetOffsets({0, 0}, {0, -1060});
  // Fully transparent: it is there to catch drags that begin between the items, not to be seen.
  view->gameObject()->AddComponent<Image>()->color = platform::Color{0, 0, 0, 0};
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  auto* content = CreateUIObject(e, "Content", &view->transform())->GetComponent<RectTransform>();
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  // With the pivot on the top edge a taller content grows downwards and its first items stay where
  // they are.
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 400};
  scroll->content = content;
  e.BeginBatch();
  auto* list = screen->gameObject()->AddComponent<SkinsUI>();
  list->Config = &config;
  list->SkinItemTemplate = ItemTemplate();
  list->SkinParent = &content->transform();
  list->Content = content;
  list->Width = 420;
  list->Height = -250;
  list->Margin = 190;
  auto* centring = view->gameObject()->AddComponent<ScrollCentering>();
  centring->Scroll = scroll;
  platform::Ref<SkinsUI> listRef(list);
  // Asks the list on each call instead of keeping the items, which do not exist yet at this point.
  // An item counts as worn only if its saved entry carries its own name and is in the Current
  // state; null items are skipped, and a destroyed list gives an empty result.
  centring->CurrentSkins = [listRef] {
    std::vector<platform::GameObject*> worn;
    if (listRef)
      for (SkinComponent* item : listRef->Points)
        if (item && item->GetSaveStruct().Name == item->name &&
            item->GetSaveStruct().State == SkinState::Current)
          worn.push_back(item->gameObject());
    return worn;
  };
  auto* band = view->gameObject()->AddComponent<SkinsMiddleBand>();
  band->Scroll = scroll;
  // Returns a copy of the list's items, or an empty one once the list is gone.
  band->Items = [listRef] { return listRef ? listRef->Points : std::vector<SkinComponent*>{}; };
  e.EndBatch();
  out.centring = centring;
  return out;
}

}  // namespace scenes
