/*
 * Builds the coin and energy parts of the interface from plain shapes, plus the coin sprite that a
 * checkpoint carries in the world. Small helpers draw the coin, bolt and video icons; the pills
 * put an icon beside a live text, and the windows stack captions, icons and buttons on a panel.
 * Each maker creates its objects, hands the finished texts, images and buttons to the controlling
 * component and returns that component, if it has one. Tunable numbers come from EconomyConfig at
 * the moment of building, so a later change of the configuration doesn't reach pieces that already
 * exist.
 */
#include "scenes/economy_templates.h"

#include "economy/add_coins_window.h"
#include "economy/coins_additional_visual.h"
#include "economy/coins_panel.h"
#include "economy/currency_manager.h"
#include "economy/energy_ui.h"
#include "economy/energy_window.h"
#include "levelplay/player_movement.h"
#include "platform/animator.h"
#include "platform/render.h"
#include "platform/render/procedural_textures.h"
#include "platform/ui.h"
#include "scenes/economy_setup.h"
#include "scenes/safe_area.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "ui/rounded_image.h"

namespace scenes {

namespace {

using namespace platform::ui;
namespace colors = ui_kit::colors;

// The rim and the centre mark share the edge colour, so a coin reads as one piece in the interface
// and in the world alike.
const platform::Color kCoin{1.0f, 0.80f, 0.22f, 1};
const platform::Color kCoinEdge{0.90f, 0.56f, 0.10f, 1};
const platform::Color kBolt{0.45f, 0.92f, 1.0f, 1};

// Turns off hit testing for a decorative shape, so it can't take a tap meant for something beneath
// it. It hands the same shape back, which lets it wrap a creation call directly.
RoundedImage* Quiet(RoundedImage* img) {
  img->raycastTarget = false;
  return img;
}

// A coin drawn as a disc with a rim and a shine.
platform::GameObject* CoinIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                               float size) {
  // The rim is the root and the other parts are its children, placed from its centre, so moving or
  // scaling the returned object carries the whole coin. A radius of half the side makes a square
  // shape a disc: at size 64 the rim has radius 32 and the face is 49.92 wide with radius 24.96.
  RoundedImage* rim =
      Quiet(ui_kit::Shape(e, "Coin", parent, pos, {size, size}, kCoinEdge, size / 2));
  Quiet(ui_kit::Shape(e, "Face", &rim->transform(), {0, 0}, {size * 0.78f, size * 0.78f}, kCoin,
                      size * 0.39f));
  Quiet(ui_kit::Shape(e, "Mark", &rim->transform(), {0, 0}, {size * 0.16f, size * 0.44f}, kCoinEdge,
                      size * 0.08f));
  Quiet(ui_kit::Shape(e, "Shine", &rim->transform(), {-size * 0.18f, size * 0.18f},
                      {size * 0.16f, size * 0.16f}, platform::Color{1, 1, 1, 0.8f}, size * 0.08f));
  return rim->gameObject();
}

// A lightning bolt: two slanted strokes joined by a short step.
void BoltIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, float size,
              platform::Color color) {
  // The holder draws nothing itself; it gives the three strokes a common centre.
  auto* holder = ui_kit::Place(e, "Bolt", parent, pos, {size, size});
  platform::Transform* h = &holder->transform();
  // At size 150 each stroke is 30 by 90, centred 34.5 above or below the middle and 4.5 to the
  // side. Both turn by the same -30 degrees, so they stay parallel, and the step covers the gap
  // between them.
  const glm::vec2 bar{size * 0.2f, size * 0.6f};
  auto* top =
      Quiet(ui_kit::Shape(e, "Top", h, {-size * 0.03f, size * 0.23f}, bar, color, size * 0.05f));
  top->transform().SetLocalEulerZ(-30);
  auto* bottom =
      Quiet(ui_kit::Shape(e, "Bottom", h, {size * 0.03f, -size * 0.23f}, bar, color, size * 0.05f));
  bottom->transform().SetLocalEulerZ(-30);
  Quiet(ui_kit::Shape(e, "Step", h, {0, 0}, {size * 0.42f, size * 0.16f}, color, size * 0.05f));
}

// Pops a counter when a coin lands on it.
platform::Animator* PopAnimation(platform::GameObject* target) {
  // Adds the animator and its states but doesn't start the pop; whoever holds the returned
  // animator plays "Add".
  auto* anim = target->AddComponent<platform::Animator>();
  // Unscaled time keeps the pop running at its normal pace when the game's time is slowed or
  // stopped.
  anim->updateMode = platform::Animator::UpdateMode::UnscaledTime;
  // The track holds a checked reference, because the target may be destroyed while the animator's
  // function still exists.
  platform::Ref<platform::GameObject> t(target);
  anim->AddState("Idle", 0);
  // Half a sine wave: the scale is 1 at k = 0, 1.25 at k = 0.5 and back to 1 at k = 1. It writes
  // the scale outright, so a target whose resting scale isn't 1 would lose it.
  anim->AddState("Add", 0.25f).AddTrack([t](float k) {
    if (!t) return;
    const float s = 1.0f + 0.25f * std::sin(k * 3.14159265f);
    t->transform().SetLocalScale(glm::vec3(s, s, 1));
  });
  return anim;
}

// Binds a button to a window through a checked reference, so a click after the window is gone does
// nothing. The handler receives the base Window; one that needs a derived window's method has to
// cast.
template <typename F>
void OnClick(Button* b, Window* w, F fn) {
  platform::Ref<Window> ref(w);
  b->onClick.Add([ref, fn] {
    if (ref) fn(*ref);
  });
}

Text* Caption(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, glm::vec2 size,
              const char* key, const char* text, float font, platform::Color color) {
  auto* rt = ui_kit::Place(e, "Text", parent, pos, size);
  return ui_kit::Label(e, &rt->transform(), key, text, font, color);
}

}  // namespace

platform::GameObject* MakeCoinIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                                   float size) {
  return CoinIcon(e, parent, pos, size);
}

void MakeBoltIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, float size) {
  BoltIcon(e, parent, pos, size, kBolt);
}

// The lens overlaps the body slightly so that no gap shows: at size 100 the body spans -41 to 21
// and the lens 20 to 44.
void MakeVideoIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, float size,
                   platform::Color color) {
  auto* holder = ui_kit::Place(e, "Video", parent, pos, {size, size});
  platform::Transform* h = &holder->transform();
  Quiet(ui_kit::Shape(e, "Body", h, {-size * 0.1f, 0}, {size * 0.62f, size * 0.48f}, color,
                      size * 0.1f));
  Quiet(ui_kit::Shape(e, "Lens", h, {size * 0.32f, 0}, {size * 0.24f, size * 0.36f}, color,
                      size * 0.07f));
}

void MakeBoltIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, float size,
                  platform::Color color) {
  BoltIcon(e, parent, pos, size, color);
}

// Made of world sprites rather than interface shapes, so the layers are ordered by sortingOrder:
// rim 5, face 6, shine 7. StyleCheckpoints later puts the disc texture on every sprite under a
// checkpoint's coin, so a part of another shape wouldn't keep its texture there.
platform::GameObject* MakeCheckpointCoin(platform::Engine& e, platform::Transform* parent,
                                         float size) {
  {
    platform::GameObject* coin = e.CreateObject("Coin", parent);
    auto* rs = e.GetSystem<platform::RenderSystem>();
    // Without a render system or graphics the sprites get texture 0 and the objects are still
    // built.
    platform::Graphics* g = rs ? rs->graphics() : nullptr;
    // Both the diameter and the offset are shares of the coin's size, so the whole coin scales
    // with one number.
    auto add = [&](const char* name, float s, platform::Color c, int order, glm::vec2 at) {
      platform::GameObject* go = e.CreateObject(name, &coin->transform());
      go->transform().SetLocalPosition(glm::vec3(at * size, 0));
      auto* sr = go->AddComponent<platform::SpriteRenderer>();
      sr->sprite.texture = g ? platform::ProceduralTextures::Disc(*g) : 0;
      sr->size = glm::vec2(s * size);
      sr->color = c;
      sr->sortingOrder = order;
    };
    add("Rim", 1.0f, kCoinEdge, 5, {0, 0});
    add("Face", 0.78f, kCoin, 6, {0, 0});
    add("Shine", 0.2f, platform::Color{1, 1, 1, 0.85f}, 7, {-0.18f, 0.18f});
    coin->SetActive(false);
    return coin;
  }
}

CoinsPanel* MakeCoinsPill(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                          glm::vec2 anchor, glm::vec2 size, platform::Color back, bool custom) {
  RoundedImage* pill =
      Quiet(ui_kit::Shape(e, "CoinsPanel", parent, pos, size, back, size.y / 2, anchor));
  const float icon = size.y * 0.69f;
  CoinIcon(e, &pill->transform(), {-size.x / 2 + size.y / 2, 0}, icon);
  auto* label = ui_kit::Place(e, "Count", &pill->transform(), {size.y * 0.35f, 0},
                              {size.x - size.y * 1.1f, size.y * 0.94f});
  Text* count = ui_kit::Label(e, &label->transform(), "", "0", size.y * 0.54f, colors::Text);
  e.BeginBatch();
  auto* panel = pill->gameObject()->AddComponent<CoinsPanel>();
  // This pill shows a single balance; the other two text slots stay null.
  panel->CurrencyTexts = {count, nullptr, nullptr};
  panel->Custom = custom;
  e.EndBatch();
  return panel;
}

// Lays out bolt, count and time from the left edge in units of the height. For 300 by 96 the
// count's box ends at -13.68, exactly where the time's box starts (1.12 + 0.6 / 2 = 1.42 heights),
// and the time ends at 130.8, leaving 19.2 free on the right.
EnergyUI* MakeEnergyPill(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                         glm::vec2 anchor, glm::vec2 size, platform::Color back) {
  RoundedImage* pill =
      Quiet(ui_kit::Shape(e, "EnergyPanel", parent, pos, size, back, size.y / 2, anchor));
  const float h = size.y;
  const float left = -size.x / 2;
  BoltIcon(e, &pill->transform(), {left + h * 0.5f, 0}, h * 0.66f, kBolt);
  auto* count =
      ui_kit::Place(e, "Count", &pill->transform(), {left + h * 1.12f, 0}, {h * 0.6f, h * 0.94f});
  Text* energy = ui_kit::Label(e, &count->transform(), "", "5", h * 0.54f, colors::Text);
  const float timeLeft = left + h * 1.42f;
  auto* time =
      ui_kit::Place(e, "Time", &pill->transform(), {(timeLeft + size.x / 2 - h * 0.2f) / 2, 0},
                    {size.x / 2 - h * 0.2f - timeLeft, h * 0.84f});
  Text* timer = ui_kit::Label(e, &time->transform(), "", "00:00", h * 0.4f, colors::Muted);
  e.BeginBatch();
  auto* ui = pill->gameObject()->AddComponent<EnergyUI>();
  ui->EnergyText = energy;
  ui->TimeText = timer;
  ui->TimeIcon = nullptr;
  // Connect after the texts are assigned: connecting a display is what has the energy show itself,
  // and it needs somewhere to write.
  ConnectEnergyDisplay(*ui);
  e.EndBatch();
  return ui;
}

// The pill hangs from the top left corner, and its offset includes half its own size: 120 of the
// 240 width and 48 of the 96 height. The safe area's top inset is added so a notch doesn't cover
// it.
void AddCoinsHud(platform::Engine& e, platform::Transform* hud, platform::Camera* cam) {
  // The counter moves when a coin lands on it, not when the coin is taken.
  // Under the score and progress in the top left: the middle of the top is where the way ahead
  // runs, the top right holds the mini-map.
  CoinsPanel* panel = MakeCoinsPill(e, hud, {44 + 120, -(SafeArea::Top(e) + 96 + 30 + 30 + 48)},
                                    {0, 1}, {240, 96}, {0.05f, 0.06f, 0.14f, 0.55f}, true);
  // The coin that flies: a plain icon that the counter swallows.
  platform::Template coin;
  coin.name = "FlyingCoin";
  // Captures nothing, so the template can build coins long after this function has returned.
  coin.build = [](platform::Engine& en, platform::Transform* parent) {
    return CoinIcon(en, parent, {0, 0}, 64);
  };
  e.BeginBatch();
  auto* flight = e.CreateObject("CoinsAdditionalVisual")->AddComponent<CoinsAdditionalVisual>();
  flight->CoinTemplate = coin;
  flight->TransformParent = &panel->transform();
  flight->Speed = EconomyConfig::Get().coinFlightSpeed;
  flight->Cam = cam;
  // Looks the player up on every call instead of keeping a pointer, and returns nothing when there
  // is no player, so the flight code must handle an empty position.
  flight->DotPosition = []() -> std::optional<glm::vec3> {
    if (PlayerMovement* dot = PlayerMovement::instance.get()) return dot->transform().position();
    return std::nullopt;
  };
  // The animator sits on the pill's root, so the coin and the count pop together.
  flight->Add = PopAnimation(panel->gameObject());
  // A gentle arc: the coin swings out a little before it heads in.
  flight->Direction = platform::AnimationCurve({{0, 1, 0, 0}, {0.35f, 1.12f, 0, 0}, {1, 1, 0, 0}});
  e.EndBatch();
}

// Positions are offsets from the panel's centre; with a height of 1000, content has to stay
// between -500 and 500.
EnergyWindow* MakeEnergyWindow(platform::Engine& e, platform::Transform* canvas) {
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<EnergyWindow>(e, canvas, "EnergyWindow", {860, 1000}, &panel);
  platform::Transform* p = &panel->transform();
  Caption(e, p, {0, 390}, {760, 110}, "Window.Energy.NotEnough", "Not enough energy", 68,
          colors::Text);
  auto* disc = Quiet(ui_kit::Shape(e, "Icon", p, {0, 200}, {220, 220},
                                   platform::Color{0.45f, 0.92f, 1.0f, 0.16f}, 110));
  BoltIcon(e, &disc->transform(), {0, 0}, 150, kBolt);
  Caption(e, p, {0, 30}, {760, 110}, "Window.Energy.Text", "Watch a video to refill your energy",
          44, colors::Muted);
  // This pill connects itself to the energy, so the window needs no code of its own to feed it.
  MakeEnergyPill(e, p, {0, -70}, {0.5f, 0.5f}, {300, 96}, colors::Soft);
  // The key is empty because the label is put together here from the translated words and the
  // amount; with the default of 5 it ends in "+5".
  Button* watch = ui_kit::MakeButton(e, "Watch", p, {0, -230}, {600, 130}, "",
                                     ui_kit::Tr("Button.WatchVideo", "Watch video") + "  +" +
                                         std::to_string(EconomyConfig::Get().videoEnergy),
                                     ui_kit::ButtonStyle::Primary);
  OnClick(watch, w, [](Window& x) { x.Yes(); });
  Button* close = ui_kit::MakeButton(e, "Close", p, {0, -380}, {420, 110}, "Button.Close", "Close",
                                     ui_kit::ButtonStyle::Quiet);
  OnClick(close, w, [](Window& x) { x.CloseWindow(); });
  return w;
}

AddCoinsWindow* MakeAddCoinsWindow(platform::Engine& e, platform::Transform* canvas) {
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<AddCoinsWindow>(e, canvas, "AddCoinsWindow", {860, 1000}, &panel);
  platform::Transform* p = &panel->transform();
  Caption(e, p, {0, 390}, {760, 110}, "Window.Coins.Title", "Double coins", 72, colors::Text);
  // The time left runs round the coin.
  auto* ringBack = Quiet(ui_kit::Shape(e, "Ring", p, {0, 170}, {300, 300}, colors::Soft, 150));
  // The outline of 18 is 0.12 of the 150 radius, the same share that is given to the time ring's
  // texture below, so the track and the moving ring match.
  ringBack->outline = 18;
  auto* timeRt = ui_kit::Place(e, "Time", p, {0, 170}, {300, 300});
  auto* time = timeRt->gameObject()->AddComponent<Image>();
  auto* rs = e.GetSystem<platform::RenderSystem>();
  if (platform::Graphics* g = rs ? rs->graphics() : nullptr)
    time->sprite.texture = platform::ProceduralTextures::Ring(*g, 0.12f);
  // A radial fill lets the window show the remaining time by changing the fill amount alone.
  time->type = Image::Type::Filled;
  time->fillMethod = Image::FillMethod::Radial360;
  time->fillOrigin = 2;
  time->color = kCoin;
  time->raycastTarget = false;
  // At 190 wide the coin fits inside the ring's 264 opening with 37 to spare on each side.
  CoinIcon(e, p, {0, 170}, 190);
  auto* count = ui_kit::Place(e, "Count", p, {0, -50}, {600, 110});
  Text* coins = ui_kit::Label(e, &count->transform(), "", "0", 96, colors::Accent);
  Caption(e, p, {0, -140}, {760, 100}, "Window.Coins.Text", "Watch a video to double your coins!",
          42, colors::Muted);
  Button* yes = ui_kit::MakeButton(e, "Double", p, {0, -260}, {600, 130}, "Button.WatchVideo",
                                   "Watch video", ui_kit::ButtonStyle::Primary);
  // The cast is valid because the window bound here was created as an AddCoinsWindow; keep the two
  // types in step.
  OnClick(yes, w, [](Window& x) { static_cast<AddCoinsWindow&>(x).Double(); });
  Button* no = ui_kit::MakeButton(e, "NoThanks", p, {0, -400}, {420, 100}, "Button.NoThanks",
                                  "No, thanks", ui_kit::ButtonStyle::Quiet);
  OnClick(no, w, [](Window& x) { static_cast<AddCoinsWindow&>(x).Denied(); });
  w->TimeAmount = time;
  w->NoButton = no->gameObject();
  w->CoinsCount = coins;
  // Both times are in seconds, 5 for the offer and 2 for the refusal unless economy.json says
  // otherwise.
  w->Time = EconomyConfig::Get().doubleOfferSeconds;
  w->Delay = EconomyConfig::Get().doubleOfferRefuseAfter;
  return w;
}

// A plain Window is enough, since closing is the one action offered.
Window* MakeNotEnoughCoinsWindow(platform::Engine& e, platform::Transform* canvas) {
  RoundedImage* panel = nullptr;
  auto* w = MakeWindowRoot<Window>(e, canvas, "NotEnoughCoinsWindow", {800, 620}, &panel);
  platform::Transform* p = &panel->transform();
  Caption(e, p, {0, 200}, {700, 110}, "Skins.NotEnoughCoins", "Not enough coins", 64, colors::Text);
  CoinIcon(e, p, {0, 10}, 170);
  Button* close = ui_kit::MakeButton(e, "Close", p, {0, -210}, {420, 110}, "Button.Close", "Close",
                                     ui_kit::ButtonStyle::Primary);
  OnClick(close, w, [](Window& x) { x.CloseWindow(); });
  return w;
}

}  // namespace scenes
