/*
 * Expands a fixed table of looks into two templates for each matching catalog skin: sprites to
 * wear in the level and UI images for the skins screen. Both builders walk the same back-to-front
 * list from Pieces, so a shape changed there changes in the level and in the preview alike.
 * AttachSkinLooks joins the table to the catalog by name and fills only the template slots that
 * are still empty. Objects and textures are made later, when a template's build function runs with
 * an engine.
 */
#include "scenes/skin_looks.h"

#include <cmath>
#include <vector>

#include "core/log.h"
#include "platform/render.h"
#include "platform/render/procedural_textures.h"
#include "platform/ui.h"
#include "skins/skin_rotate.h"

namespace scenes {

namespace {

// Each skin is its own shape and pattern, not the plain dot recoloured: a flame-warm disc,
// a faceted gem, a snowflake, nested rings, a flower, a sun, a comet, a crescent, a pair.
enum class Style { Plain, Gem, Flake, Double, Flower, Rays, Halo, Crescent, Twins };

// The table below fills this struct by position, so a field added or moved here must be added or
// moved in its rows too. The name is the key that AttachSkinLooks compares with the catalog,
// letter case included.
struct Look {
  const char* name;
  Style style;
  platform::Color core, ring, glow;
  platform::Color trailHead, trailTail;
  bool sparkle;
  float trailTime, trailWidth;  // how long and how wide its trail is
  float spin;                   // degrees a second (0: still)
};

// Channels run from 0 to 255 but alpha from 0 to 1: C(255, 184, 77, 0.55f) has red 1 and alpha
// 0.55. The float divisor matters, as an integer one would cut channels below 255 to 0.
platform::Color C(int r, int g, int b, float a = 1) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// Built on the first call and kept for the rest of the program, so pointers to its entries stay
// valid. The trail tails have alpha 0, which lets a trail fade out instead of ending in a hard
// edge.
const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      {"Ember", Style::Plain, C(255, 255, 255), C(255, 158, 46), C(255, 184, 77, 0.55f),
       C(255, 190, 90), C(255, 120, 40, 0), false, 0.6f, 1.0f, 0},
      {"Mint", Style::Gem, C(236, 255, 248), C(61, 214, 196), C(61, 214, 196, 0.45f),
       C(150, 255, 225), C(40, 190, 170, 0), false, 0.45f, 0.8f, 30},
      {"Frost", Style::Flake, C(255, 255, 255), C(150, 215, 255), C(190, 230, 255, 0.6f),
       C(210, 240, 255), C(120, 190, 255, 0), true, 0.7f, 0.9f, 45},
      {"Plum", Style::Double, C(255, 236, 255), C(168, 110, 255), C(168, 110, 255, 0.5f),
       C(205, 170, 255), C(130, 80, 230, 0), false, 0.6f, 1.1f, 0},
      {"Rose", Style::Flower, C(255, 240, 246), C(255, 105, 160), C(255, 120, 170, 0.5f),
       C(255, 170, 205), C(240, 80, 140, 0), false, 0.5f, 1.0f, 60},
      {"Sunburst", Style::Rays, C(255, 250, 220), C(255, 206, 60), C(255, 220, 90, 0.55f),
       C(255, 230, 120), C(255, 170, 30, 0), true, 0.6f, 1.2f, 120},
      {"Comet", Style::Halo, C(240, 250, 255), C(90, 160, 255), C(90, 160, 255, 0.5f),
       C(140, 200, 255), C(60, 110, 255, 0), false, 1.2f, 1.5f, 0},
      {"Eclipse", Style::Crescent, C(24, 20, 40), C(255, 230, 160), C(255, 214, 120, 0.5f),
       C(255, 232, 170), C(200, 150, 60, 0), false, 0.6f, 0.7f, 0},
      {"Twins", Style::Twins, C(255, 255, 255), C(120, 240, 140), C(120, 240, 140, 0.45f),
       C(170, 255, 180), C(60, 200, 110, 0), true, 0.6f, 1.0f, 120},
  };
  return looks;
}

// Null when the engine has no render system. Texture then gives 0, so a template still builds its
// whole object tree, just without textures.
platform::Graphics* GraphicsOf(platform::Engine& e) {
  auto* rs = e.GetSystem<platform::RenderSystem>();
  return rs ? rs->graphics() : nullptr;
}

// One piece of a look: a disc, a ring or a star at an offset, size in look units (1 = the
// dot's ring), turned by `angle` degrees.
struct Piece {
  // Has no effect when points is above 0, because Texture tests for a star first.
  bool ring;
  float softness;  // discs only
  glm::vec2 at;
  float size;
  platform::Color color;
  // These last three have defaults, so a plain disc or ring can be written with five values.
  int points = 0;  // a star (or polygon) of this many tips
  float inner = 0;
  float angle = 0;
};

// The order of the list is the drawing order, back to front. Sizes are full widths, not radii: in
// Plain a core 0.66 wide over a disc 1 wide leaves a rim of 0.17 on each side.
std::vector<Piece> Pieces(const Look& l) {
  std::vector<Piece> p;
  // The glow comes first so that it lies behind the rest, and at 2 units it is wider than the
  // shapes drawn over it.
  p.push_back({false, 0.9f, {0, 0}, 2.0f, l.glow});
  switch (l.style) {
    case Style::Plain:
      p.push_back({false, 0, {0, 0}, 1.0f, l.ring});
      p.push_back({false, 0, {0, 0}, 0.66f, l.core});
      break;
    case Style::Gem:  // a hexagon cut with a lighter facet inside
      // An inner ratio of 0.866, the cosine of 30 degrees, puts the inner corners on the straight
      // line between two tips, so the six-tipped star becomes a hexagon. The facet's 30 degree
      // turn points its corners at the flat sides of the outer one.
      p.push_back({false, 0, {0, 0}, 1.2f, l.ring, 6, 0.866f, 0});
      p.push_back({false, 0, {0, 0}, 0.72f, l.core, 6, 0.866f, 30});
      break;
    case Style::Flake:  // a six-tipped star over a small hexagon
      p.push_back({false, 0, {0, 0}, 1.35f, l.ring, 6, 0.42f, 0});
      p.push_back({false, 0, {0, 0}, 0.55f, l.core, 6, 0.866f, 30});
      break;
    case Style::Double:
      p.push_back({true, 0, {0, 0}, 1.25f, l.ring});
      p.push_back({true, 0, {0, 0}, 0.85f, l.ring});
      p.push_back({false, 0, {0, 0}, 0.55f, l.core});
      break;
    case Style::Flower:  // five petals round a heart
      for (int k = 0; k < 5; ++k) {
        // Fifths of a full turn, started a quarter turn on so that the first petal stands upright:
        // k = 0 gives (0, 0.36), k = 1 about (-0.34, 0.11).
        const float a = 6.2831853f * static_cast<float>(k) / 5.0f + 1.5707963f;
        p.push_back({false, 0, {0.36f * std::cos(a), 0.36f * std::sin(a)}, 0.56f, l.ring});
      }
      // Drawn last to close the middle: the petals start 0.36 - 0.28 = 0.08 from the centre, and
      // the heart reaches out to 0.23.
      p.push_back({false, 0, {0, 0}, 0.46f, l.core});
      break;
    case Style::Rays:  // a sun: an eight-tipped star round a disc
      p.push_back({false, 0, {0, 0}, 1.45f, l.ring, 8, 0.55f, 0});
      p.push_back({false, 0, {0, 0}, 0.62f, l.core});
      break;
    case Style::Twins:
      // Each disc spans 0.05 to 0.67 from the middle, so a gap of 0.1 keeps the two apart while
      // they circle each other.
      p.push_back({false, 0, {-0.36f, 0}, 0.62f, l.ring});
      p.push_back({false, 0, {0.36f, 0}, 0.62f, l.ring});
      p.push_back({false, 0, {-0.36f, 0}, 0.38f, l.core});
      p.push_back({false, 0, {0.36f, 0}, 0.38f, l.core});
      break;
    case Style::Halo:  // a bright head in a wide soft coma
      p.push_back({false, 0.6f, {0, 0}, 1.5f, l.ring});
      p.push_back({true, 0, {0, 0}, 1.05f, l.core});
      p.push_back({false, 0, {0, 0}, 0.7f, l.core});
      break;
    case Style::Crescent:  // a lit disc with a dark one across it
      p.push_back({false, 0, {0, 0}, 1.15f, l.ring});
      // The shift up and to the right makes this disc overhang the lit one there and leaves a
      // bright sliver about a third of a unit wide on the left. It works only with a core darker
      // than the ring.
      p.push_back({false, 0, {0.24f, 0.12f}, 0.98f, l.core});
      break;
  }
  return p;
}

platform::TextureId Texture(platform::Graphics* g, const Piece& piece) {
  if (!g) return 0;
  if (piece.points > 0) return platform::ProceduralTextures::Star(*g, piece.points, piece.inner);
  return piece.ring ? platform::ProceduralTextures::Ring(*g, 0.22f)
                    : platform::ProceduralTextures::Disc(*g, piece.softness);
}

// Worn on the dot: built at twice the dot's size, the level halves it.
platform::Template WornTemplate(const Look& look, float dotRadius) {
  // The build function holds its own copies of the look and the radius, so it can run long after
  // this call has returned.
  platform::Template t;
  t.name = std::string("Skin ") + look.name;
  t.build = [look, dotRadius](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* root = e.CreateObject(std::string("Skin ") + look.name, parent);
    root->transform().SetLocalScale(glm::vec3(2.0f));
    platform::Graphics* g = GraphicsOf(e);
    // With a dot radius of 0.1 a unit is 0.36, and a piece of size 0.5 is 0.18 wide before the
    // root's scale.
    const float unit = dotRadius * 3.6f;  // the plain dot's ring
    int order = 0;
    // The pieces get a parent of their own so that the spin does not turn the trail and the
    // sparkle, which hang from the root.
    platform::GameObject* spin = e.CreateObject("Spin", &root->transform());
    for (const Piece& piece : Pieces(look)) {
      platform::GameObject* go = e.CreateObject("Piece", &spin->transform());
      go->transform().SetLocalPosition(glm::vec3(piece.at * unit, 0));
      if (piece.angle != 0) go->transform().SetLocalEulerZ(piece.angle);
      auto* sr = go->AddComponent<platform::SpriteRenderer>();
      sr->sprite.texture = Texture(g, piece);
      sr->size = glm::vec2(piece.size * unit);
      sr->color = piece.color;
      // Follows the list order: the glow gets 0 and later pieces lie above it.
      sr->sortingOrder = order++;
    }
    if (look.spin > 0) spin->AddComponent<SkinRotate>()->Speed = look.spin;
    platform::GameObject* trailObj = e.CreateObject("Trail", &root->transform());
    auto* trail = trailObj->AddComponent<platform::TrailRenderer>();
    trail->startColor = look.trailHead;
    trail->endColor = look.trailTail;
    trail->time = look.trailTime;
    trail->widthMultiplier = look.trailWidth;
    // The trail starts switched off and draws nothing until other code turns emitting on.
    trail->emitting = false;
    if (look.sparkle) {
      platform::GameObject* sparkObj = e.CreateObject("Sparkle", &root->transform());
      auto* ps = sparkObj->AddComponent<platform::ParticleSystem>();
      ps->rateOverTime = 24;
      ps->startLifetime = 0.5f;
      ps->startSpeedMin = 0.05f;
      ps->startSpeedMax = 0.25f;
      ps->startSizeMin = dotRadius * 0.4f;
      ps->startSizeMax = dotRadius * 0.9f;
      ps->startColor = look.ring;
      ps->shapeRadius = dotRadius;
      // One below the glow's 0, so the sparks stay behind the look.
      ps->sortingOrder = -1;
    }
    return root;
  };
  return t;
}

// The skins screen's preview and list look: the same pieces as UI images.
platform::Template PreviewTemplate(const Look& look, float side) {
  platform::Template t;
  t.name = std::string("Preview ") + look.name;
  t.build = [look, side](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* root =
        platform::ui::CreateUIObject(e, std::string("Skin ") + look.name, parent);
    root->GetComponent<platform::ui::RectTransform>()->sizeDelta = {side, side};
    platform::Graphics* g = GraphicsOf(e);
    // For a side of 300 a unit is 126, so the glow is 252 wide and keeps a margin of 24 on each
    // side.
    const float unit = side * 0.42f;
    platform::GameObject* spin = platform::ui::CreateUIObject(e, "Spin", &root->transform());
    spin->GetComponent<platform::ui::RectTransform>()->sizeDelta = {side, side};
    for (const Piece& piece : Pieces(look)) {
      platform::GameObject* go = platform::ui::CreateUIObject(e, "Piece", &spin->transform());
      auto* rt = go->GetComponent<platform::ui::RectTransform>();
      rt->anchoredPosition = piece.at * unit;
      rt->sizeDelta = glm::vec2(piece.size * unit);
      if (piece.angle != 0) go->transform().SetLocalEulerZ(piece.angle);
      auto* img = go->AddComponent<platform::ui::Image>();
      img->sprite.texture = Texture(g, piece);
      img->color = piece.color;
      // Lets clicks through to the button the look is shown on.
      img->raycastTarget = false;
    }
    // A third of the worn speed: Sunburst turns at 40 degrees a second here and at 120 in the
    // level.
    if (look.spin > 0) spin->AddComponent<SkinRotate>()->Speed = look.spin / 3;
    return root;
  };
  return t;
}

}  // namespace

const std::vector<std::string>& SkinLookNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Look& l : Looks()) n.emplace_back(l.name);
    return n;
  }();
  return names;
}

// Templates already set are kept, so a repeated call leaves filled slots alone.
void AttachSkinLooks(GameConfig& config, float dotRadius) {
  for (SkinConfig& c : config.skinsParameters.skinConfigDataPack) {
    const Look* look = nullptr;
    for (const Look& l : Looks())
      if (c.Skin.Name == l.name) look = &l;
    if (!look) {
      core::Log::Warning("Skins: \"" + c.Skin.Name + "\" has no look; the dot stays plain with it");
      continue;
    }
    // The two slots are tested separately: a skin that brings its own preview still gets the worn
    // look from here, and the reverse.
    if (!c.Skin.SkinObject) c.Skin.SkinObject = WornTemplate(*look, dotRadius);
    if (!c.Skin.PreviewObject) c.Skin.PreviewObject = PreviewTemplate(*look, 300);
  }
}

}  // namespace scenes
