/*
 * Paints the level's scene objects in one colour scheme picked from a list. The setters hand in
 * objects to be painted, and Awake gathers more by searching the scene, then picks a scheme.
 * SetColor looks that scheme up by name and passes it to Apply, which writes its colours into
 * materials, renderers and particle systems. The setters store pointers without repainting, so
 * they take effect at the next SetColor.
 */
#include "camera/color_scheme_control.h"

#include <algorithm>
#include <random>

#include "camera/background_color_change.h"
#include "levelplay/checkpoint_color_set.h"
#include "levelplay/level_random.h"
#include "levelplay/line.h"
#include "platform/ui/image.h"

namespace {

void Tint(const std::vector<platform::Renderer*>& users, const char* property, platform::Color c) {
  for (platform::Renderer* r : users)
    if (r) r->material.SetColor(property, c);
}

// Equal keys at both ends make a gradient that stays at one colour and alpha over its whole
// length.
platform::Gradient Single(platform::Color c) {
  return platform::Gradient({{c, 0.0f}, {c, 1.0f}}, {{c.a, 0.0f}, {c.a, 1.0f}});
}

}  // namespace

void ColorSchemeControl::SetLineComponents(platform::LineRenderer* primary,
                                           platform::LineRenderer* secondary) {
  Components.PrimaryLine = primary;
  Components.SecondaryLine = secondary;
}

void ColorSchemeControl::SetFinish(platform::SpriteRenderer* finishCircle) {
  Components.FinishCircle = finishCircle;
}

void ColorSchemeControl::SetAppear(platform::GradientSpriteEffect* appear) {
  Components._DesintegrationFX = appear;
}

void ColorSchemeControl::Awake() {
  // The level's offset lines are drawn with the outer-line material.
  if (Line* line = engine().FindObjectOfType<Line>(true)) {
    // Null lines and lines already listed are skipped, so each is tinted once per Apply.
    for (platform::LineRenderer* l : {line->InnerLine, line->OutLine})
      if (l && std::find(Components.Out.begin(), Components.Out.end(), l) == Components.Out.end())
        Components.Out.push_back(l);
  }
  // The ambient followers' tails are drawn with the follow-trail material.
  for (platform::GameObject* go : engine().FindGameObjectsWithTag("Follow Objects"))
    for (platform::TrailRenderer* t : go->GetComponentsInChildren<platform::TrailRenderer>(true))
      if (std::find(Components.FollowTrail.begin(), Components.FollowTrail.end(), t) ==
          Components.FollowTrail.end())
        Components.FollowTrail.push_back(t);
  if (RandomColor) {
    // Leaves before the range below would become 0 to -1, which the distribution does not allow.
    if (Colors.empty()) return;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(Colors.size()) - 1);
    // The draw becomes a ColorType value, not a position in the list: with three entries it is 0,
    // 1 or 2, and SetColor then looks for an entry with that name.
    Color = static_cast<ColorType>(pick(LevelRandom::Engine()));
  }
  SetColor(Color);
}

// With no matching name the present colours stay; if several entries share the name, the last one
// wins.
void ColorSchemeControl::SetColor(ColorType type) {
  for (const ColorStruct& c : Colors)
    if (c.name == type) Apply(c);
}

void ColorSchemeControl::Apply(const ColorStruct& c) {
  ComponentStruct& k = Components;
  if (k.Background) k.Background->backgroundColor = c.Background;
  Tint(k.FollowTrail, "_TintColor", c.FollowTrail);
  Tint(k.Out, "_TintColor", c.Out);
  if (k.SecondaryLine) k.SecondaryLine->startColor = k.SecondaryLine->endColor = c.SecondaryLine;
  if (k.ParticleTrail) {
    k.ParticleTrail->colorOverLifetimeEnabled = true;
    k.ParticleTrail->colorOverLifetime = Single(c.ParticleTrail);
  }
  Tint(k.SecondaryTrail, "_MKGlowColor", c.SecondaryTrail);
  if (k.PrimaryTrail) k.PrimaryTrail->startColor = k.PrimaryTrail->endColor = c.PrimaryTrail;
  if (k.PrimaryLineEnd) k.PrimaryLineEnd->color = c.PrimaryTrail;
  if (k.BottomSprite) k.BottomSprite->color = c.BottomSprite;
  // Searched anew on each call, so it reaches the checkpoints that exist at that moment.
  for (CheckpointColorSet* point : engine().FindObjectsOfType<CheckpointColorSet>(true)) {
    point->SetColorBottom(c.BottomCheckpoint);
    point->SetColorTop(c.TopCheckpoint);
    point->SetColorOutline(c.MiddleCheckpoint);
  }
  Tint(k.MiddleCheckpoint, "_TintColor", c.MiddleCheckpoint);
  if (k.Frame) k.Frame->color = c.DesintegrationColor;
  if (k.FinishCircle) k.FinishCircle->color = c.FinishCircleColor;
  // Takes the scheme's hue but starts fully transparent.
  if (k.PlayerWave) k.PlayerWave->color = c.PlayerWave.WithAlpha(0);
  for (platform::ParticleSystem* ps : {k.Triangle1, k.TriangleFinish1})
    if (ps) ps->material = c.Triangle1;
  for (platform::ParticleSystem* ps : k.Combos)
    if (ps) ps->material = c.Triangle1;
  for (platform::ParticleSystem* ps : {k.Triangle2, k.TriangleFinish2})
    if (ps) ps->colorOverLifetime = c.Triangle2;
  for (platform::ParticleSystem* ps : {k.Triangle3, k.TriangleFinish3})
    if (ps) ps->colorOverLifetime = c.Triangle3;
  // Both gradients must be set, so the cycle never mixes ends from two schemes.
  if (k.BackgroundCycle && c.BackgroundStart && c.BackgroundEnd) {
    k.BackgroundCycle->StartColor = *c.BackgroundStart;
    k.BackgroundCycle->EndColor = *c.BackgroundEnd;
  }
}
