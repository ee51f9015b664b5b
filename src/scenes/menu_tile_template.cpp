/*
 * Builds menu tiles in two stages. Each template's build function creates a light root with the
 * tile component, a ScrollEffect and a TileVisuals, and the Build callback stored in the
 * TileVisuals makes the pictures, texts and locks when it is run. Common makes what both kinds of
 * tile share and returns the pieces in a Parts, from which the callback fills the tile's fields
 * before it ends with ApplyState. The pieces hang under two children of the root, the glow and the
 * face, so that each is cached as its own layer.
 */
#include "scenes/menu_tile_template.h"

#include "menu/extra_level.h"
#include "menu/idle_pulse.h"
#include "menu/level_object.h"
#include "menu/scroll_effect.h"
#include "menu/tile_picture.h"
#include "menu/tile_visuals.h"
#include "platform/animator.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "ui/rounded_image.h"

namespace scenes {

namespace {

using namespace platform::ui;
namespace colors = ui_kit::colors;
// Offsets and sizes below are fractions of this side, so a tile scales as a whole: at 300 the
// preview box is T * 0.56f = 168 units wide.
constexpr float T = kTileSize;

// The size is a box that the picture fits into with its aspect kept. Raycasts stay off unless
// `hit` is passed, so that decoration does not take the taps meant for the hexagon behind it.
Image* Picture(platform::Engine& e, const char* name, platform::Transform* parent, glm::vec2 pos,
               glm::vec2 size, const std::string& path, bool hit = false) {
  auto* rt = ui_kit::Place(e, name, parent, pos, size);
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->sprite.path = path;
  img->preserveAspect = true;
  img->raycastTarget = hit;
  return img;
}

// Plain pointers to what Common has just made, for wiring the tile at once; the struct owns none
// of it.
struct Parts {
  platform::GameObject* root = nullptr;
  platform::GameObject* face = nullptr;  // parent of all but the glow
  Image* hex = nullptr;
  TilePicture* preview = nullptr;
  platform::GameObject* plate = nullptr;
  Text* plateText = nullptr;
  platform::GameObject* starsPanel = nullptr;
  // stars[k] is the game object of activeStars[k], which is a child of disabledStars[k]. Switching
  // stars[k] on or off therefore covers or uncovers the grey star beneath it.
  std::array<platform::GameObject*, 3> stars{};
  std::array<Image*, 3> activeStars{};
  std::array<Image*, 3> disabledStars{};
  ScrollEffect* effect = nullptr;
};

// The tile's light root: what the list and the lock computation need before it is seen.
platform::GameObject* Root(platform::Engine& e, platform::Transform* parent, const char* name) {
  auto* rt = ui_kit::Place(e, name, parent, {0, 0}, {T, T});
  return rt->gameObject();
}

// What main and extra tiles show: frame, picture, plate, stars, the idle glow.
Parts Common(platform::Engine& e, platform::GameObject* root, float plateWidth,
             const std::string& activeStar) {
  Parts p;
  p.root = root;
  platform::Transform* r = &root->transform();
  // The idle glow, behind everything else of the tile.
  Image* glow =
      Picture(e, "ParticleIdle", r, {0, 0}, {T * 1.14f, T * 1.14f}, "pictures/hex_fill.png");
  // Alpha 0: the glow is invisible until something raises it.
  glow->color = platform::Color{1.0f, 0.80f, 0.45f, 0.0f};
  auto* pulse = glow->gameObject()->AddComponent<IdlePulse>();
  pulse->Glow = glow;
  // The breath fades one picture of the glow instead of drawing it again each frame.
  auto* glowLayer = glow->gameObject()->AddComponent<LayerCache>();
  glowLayer->fade = platform::Ref<Graphic>(glow);
  // Read once from the pulse, so that the cached picture's full strength matches the pulse's peak.
  // A later change to MaxAlpha would not reach the layer.
  glowLayer->fadeFull = pulse->MaxAlpha;
  glow->gameObject()->SetActive(false);
  // Everything over the glow: at rest copied from a picture of itself, so the glow's pulse
  // under it redraws only the glow; a scroll, a state change or the unlock redraws it.
  p.face = ui_kit::Place(e, "Face", r, {0, 0}, {T, T})->gameObject();
  p.face->AddComponent<LayerCache>();
  // From here on r is the face, so whatever is added under it belongs to the face's cached layer
  // and not to the glow's.
  r = &p.face->transform();
  // The tap area: the hexagon's fill.
  Image* back = Picture(e, "Back", r, {0, 0}, {T, T}, "pictures/hex_fill.png", true);
  back->color = platform::Color{0.15f, 0.16f, 0.31f, 1};
  p.hex = Picture(e, "Hex", r, {0, 0}, {T, T}, "pictures/frame_disabled.png");
  p.hex->color.a = 0.7f;
  auto* prt = ui_kit::Place(e, "Preview", r, {0, T * 0.05f}, {T * 0.56f, T * 0.56f});
  p.preview = prt->gameObject()->AddComponent<TilePicture>();

  // The corner radius T * 0.1f is half the height T * 0.2f (30 of 60 units), which makes the ends
  // of the plate fully round.
  RoundedImage* plate = ui_kit::Shape(e, "CurrentLevel", r, {0, -T * 0.36f}, {plateWidth, T * 0.2f},
                                      colors::Accent, T * 0.1f);
  plate->raycastTarget = false;
  p.plate = plate->gameObject();
  p.plateText = ui_kit::Label(e, &plate->transform(), "", "", T * 0.13f, colors::AccentText);

  // Shares the plate's position, T * -0.36f = -108, so the two overlap if both are on. The plate
  // starts on and the panel off.
  auto* panel = ui_kit::Place(e, "StarsPanel", r, {0, -T * 0.36f}, {T * 0.7f, T * 0.24f});
  p.starsPanel = panel->gameObject();
  // At 300 the stars stand 60 units apart and are 57 wide, which leaves a gap of 3; the middle one
  // is raised by 9.
  const float xs[3] = {-T * 0.2f, 0, T * 0.2f};
  const float ys[3] = {0, T * 0.03f, 0};
  for (std::size_t k = 0; k < 3; ++k) {
    Image* slot = Picture(e, "Star", &panel->transform(), {xs[k], ys[k]}, {T * 0.19f, T * 0.19f},
                          "pictures/star_disabled.png");
    p.disabledStars[k] = slot;
    Image* on =
        Picture(e, "Active", &slot->transform(), {0, 0}, {T * 0.19f, T * 0.19f}, activeStar);
    p.activeStars[k] = on;
    p.stars[k] = on->gameObject();
    on->gameObject()->SetActive(false);
  }
  panel->gameObject()->SetActive(false);

  // The root must have its ScrollEffect before the visuals are built, as both templates see to.
  // Without one the effect stays null, and the frame and the glow are not handed to it.
  p.effect = root->GetComponent<ScrollEffect>();
  if (p.effect) {
    p.effect->Hex = p.hex;
    p.effect->ParticleIdle = glow->gameObject();
  }
  return p;
}

// Unlocking: the star lock swells and fades, then the number plate comes back.
void AddUnlockAnimation(LevelObject& tile, platform::GameObject* lock) {
  // The track and the event run long after this function has returned, so they hold Refs and test
  // them before use.
  auto* anim = tile.gameObject()->AddComponent<platform::Animator>();
  platform::Ref<LevelObject> self(&tile);
  platform::Ref<platform::GameObject> lockRef(lock);
  // The first state is where the tile rests; the unlock only plays when asked.
  anim->AddState("Idle", 1.0f, true);
  auto& s = anim->AddState("Level Unlock", 1.2f);
  s.AddTrack([lockRef](float t) {
    if (!lockRef) return;
    // Grows from 1 to 1.25 over the first 0.4 of the state, then shrinks to 0 at t = 1: t = 0.2
    // gives 1.125 and t = 0.7 gives 0.625. Both branches give 1.25 at t = 0.4, so there is no
    // jump. The max below keeps the scale from turning negative.
    const float k = t < 0.4f ? 1.0f + 0.25f * (t / 0.4f) : 1.25f * (1.0f - (t - 0.4f) / 0.6f);
    lockRef->transform().SetLocalScale(glm::vec3(std::max(0.0f, k)));
  });
  // The track leaves the lock at scale 0, so the scale is put back to 1 once the lock is hidden;
  // otherwise it would be invisible the next time it is switched on.
  s.AddEvent(1.0f, [self, lockRef] {
    if (!self) return;
    if (lockRef) {
      lockRef->SetActive(false);
      lockRef->transform().SetLocalScale(glm::vec3(1));
    }
    // Locked is read when the event fires, not when the animation was set up, so a tile that is
    // still locked is not opened. The plate returns only on a tile without stars, because the
    // stars panel takes the same place.
    if (!self->Locked) self->SetOpened();
    if (self->LevelText && !self->Locked) self->LevelText->color.a = 1;
    if (self->Params.Stars <= 0 && self->CurrentLevel) self->CurrentLevel->SetActive(true);
  });
  tile.LockAnimation = anim;
}

}  // namespace

// The callback is copied into the build function, so the template can be built many times after
// the caller's own copy is gone. An empty function is not added to the event.
platform::Template MakeLevelTileTemplate(std::function<void(const std::string&)> onLevelStart) {
  platform::Template t;
  t.name = "LevelPoint";
  t.build = [onLevelStart](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* root = Root(e, parent, "Level");
    auto* tile = root->AddComponent<LevelObject>();
    if (onLevelStart) tile->onLevelStart.Add(onLevelStart);
    tile->ActiveSpriteStar.path = "pictures/star_cat_active.png";
    tile->DisabledSpriteStar.path = "pictures/star_disabled.png";
    auto* effect = root->AddComponent<ScrollEffect>();
    effect->SetFrameSprites(platform::Sprite{"pictures/frame_main_active.png"},
                            platform::Sprite{"pictures/frame_disabled.png"});
    platform::Ref<LevelObject> ref(tile);
    // Holds the engine by reference, so the engine must outlive the tile. The tile itself is held
    // by a Ref, and the build does nothing if it is gone.
    root->AddComponent<TileVisuals>()->Build = [&e, ref] {
      LevelObject* tile = ref.get();
      if (!tile) return;
      Parts p = Common(e, tile->gameObject(), T * 0.42f, "pictures/star_cat_active.png");
      platform::Transform* r = &p.face->transform();
      tile->Hex = p.hex;
      tile->Preview = p.preview;
      tile->CurrentLevel = p.plate;
      tile->LevelText = p.plateText;
      tile->StarsPanel = p.starsPanel;
      tile->Stars = p.stars;

      Image* ad = Picture(e, "AdIcon", r, {0, -T * 0.34f}, {T * 0.26f, T * 0.26f},
                          "pictures/icon_video.png");
      ad->gameObject()->SetActive(false);
      tile->AdIcon = ad->gameObject();

      // The star lock: the faded number, what is needed, and the count so far.
      auto* lock = ui_kit::Place(e, "StarCounterLock", r, {0, 0}, {T, T});
      platform::Transform* l = &lock->transform();
      auto* number = ui_kit::Place(e, "StarLevelText", l, {0, T * 0.16f}, {T * 0.6f, T * 0.24f});
      tile->StarLevelText = ui_kit::Label(e, &number->transform(), "", "", T * 0.2f, colors::Text);
      auto* left = ui_kit::Place(e, "LeftToCollect", l, {0, -T * 0.06f}, {T * 0.8f, T * 0.12f});
      tile->LeftToCollect = ui_kit::Label(e, &left->transform(), "", "", T * 0.072f, colors::Muted);
      // Again a radius of half the height: 25.5 of 51 units.
      RoundedImage* pill = ui_kit::Shape(e, "Counter", l, {0, -T * 0.27f}, {T * 0.5f, T * 0.17f},
                                         platform::Color{0, 0, 0, 0.35f}, T * 0.085f);
      pill->raycastTarget = false;
      Picture(e, "Star", &pill->transform(), {-T * 0.15f, 0}, {T * 0.13f, T * 0.13f},
              "pictures/star_cat_active.png");
      auto* count = ui_kit::Place(e, "StarCounterText", &pill->transform(), {T * 0.05f, 0},
                                  {T * 0.3f, T * 0.15f});
      tile->StarCounterText =
          ui_kit::Label(e, &count->transform(), "", "", T * 0.09f, colors::Text);
      lock->gameObject()->SetActive(false);
      tile->StarCounterLock = lock->gameObject();
      // The Animator is made with the visuals, so this code leaves LockAnimation unset until Build
      // has run.
      AddUnlockAnimation(*tile, lock->gameObject());
      // Must come last: the new pieces still have their starting look, with empty texts and with
      // stars, lock and video icon off, until the tile's state is applied to them.
      tile->ApplyState();
    };
    return root;
  };
  return t;
}

// Differs from the main tile in that it sets no frame sprites, binds no start event and has no
// star lock, video icon or unlock animation. It also hands over the star images themselves,
// besides their game objects.
platform::Template MakeExtraTileTemplate() {
  platform::Template t;
  t.name = "ExtraPoint";
  t.build = [](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* root = Root(e, parent, "Extra");
    auto* tile = root->AddComponent<ExtraLevel>();
    root->AddComponent<ScrollEffect>();
    platform::Ref<ExtraLevel> ref(tile);
    root->AddComponent<TileVisuals>()->Build = [&e, ref] {
      ExtraLevel* tile = ref.get();
      if (!tile) return;
      Parts p = Common(e, tile->gameObject(), T * 0.62f, "pictures/star_cat_active.png");
      tile->Hex = p.hex;
      tile->Preview = p.preview;
      tile->CurrentLevel = p.plate;
      tile->LevelText = p.plateText;
      tile->StarsPanel = p.starsPanel;
      tile->Stars = p.stars;
      tile->ActiveStars = p.activeStars;
      tile->DisabledStars = p.disabledStars;
      // A pack's title plate is smaller type and may take two lines; it sits above the picture.
      if (auto* rt = p.plate->GetComponent<RectTransform>()) {
        // Moves the plate from 108 units below the centre to 90 above it. The preview then drops
        // from 15 above the centre to 9 below, to make room.
        rt->anchoredPosition = {0, T * 0.30f};
        rt->sizeDelta = {T * 0.56f, T * 0.2f};
      }
      // The plate comes from ui_kit::Shape as a RoundedImage, so the component is there without a
      // test. The faint white replaces the accent colour, and the text colour changes with it.
      p.plate->GetComponent<RoundedImage>()->color = platform::Color{1, 1, 1, 0.16f};
      if (auto* prt = p.preview->rectTransform()) prt->anchoredPosition = {0, -T * 0.03f};
      p.plateText->fontSize = T * 0.068f;
      p.plateText->color = colors::Text;
      tile->ApplyState();
    };
    return root;
  };
  return t;
}

}  // namespace scenes
