#include "scenes/level_template.h"

#include "levelplay/appear_mode.h"
#include "levelplay/bezier_curve.h"
#include "levelplay/finish_color_set.h"
#include "levelplay/finish_line.h"
#include "levelplay/finish_point.h"
#include "levelplay/line.h"
#include "levelplay/line_renderer_color_set.h"
#include "levelplay/outline_with_render.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "scenes/checkpoint_template.h"

namespace scenes {

namespace {

// The default colour scheme until schemes are applied by their own component.
const platform::Color kPrimary{0.95f, 0.95f, 1.0f, 1.0f};
const platform::Color kSecondary{0.55f, 0.6f, 0.85f, 0.6f};
const platform::Color kFinish{1.0f, 0.85f, 0.3f, 1.0f};

platform::LineRenderer* MakeLine(platform::Engine& e, platform::Transform* parent, const char* name,
                                 float width, platform::Color color, bool loop) {
  platform::GameObject* go = e.CreateObject(name, parent);
  auto* lr = go->AddComponent<platform::LineRenderer>();
  lr->loop = loop;
  lr->startWidth = lr->endWidth = width;
  lr->startColor = lr->endColor = color;
  return lr;
}

}  // namespace

platform::Template MakeLevelTemplate(const GameplayConfig& c) {
  platform::Template t;
  t.name = "Level";
  t.build = [c](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* root = e.CreateObject("Level", parent);
    auto* curve = root->AddComponent<BezierCurve>();
    curve->SetClose(true);
    auto* line = root->AddComponent<Line>();
    auto* colors = root->AddComponent<LineRendererColorSet>();
    auto* finishColors = root->AddComponent<FinishColorSet>();
    line->Curve = curve;
    line->PointTemplate = MakeCheckpointTemplate(c);
    line->TutorPointTemplate = MakeTutorCheckpointTemplate(c);
    line->PointsKeeper = &e.CreateObject("Points", &root->transform())->transform();

    platform::LineRenderer* main =
        MakeLine(e, &root->transform(), "MainLine", 0.05f, kPrimary, true);
    line->LineComponent.push_back(main);
    line->InnerLine = MakeLine(e, &root->transform(), "InnerLine", 0.02f, kSecondary, false);
    line->OutLine = MakeLine(e, &root->transform(), "OutLine", 0.02f, kSecondary, false);
    colors->Primary = main;
    colors->Secondary = line->OutLine;

    // The picture: hidden during the run, revealed by its appear mode at the win.
    platform::GameObject* picture = e.CreateObject("Picture", &root->transform());
    auto* sprite = picture->AddComponent<platform::SpriteRenderer>();
    sprite->size = glm::vec2(1.0f);
    sprite->sortingOrder = -1;
    auto* mask = picture->AddComponent<platform::SpriteMask>();
    mask->size = glm::vec2(1.0f);
    auto* gradient = picture->AddComponent<platform::GradientSpriteEffect>();
    line->ResultPicture = sprite;
    line->ResultPictureMask = mask;
    line->Desintegration = gradient;
    colors->desintegrationFX = gradient;
    platform::GameObject* outlineObj = e.CreateObject("Outline", &picture->transform());
    auto* outline = outlineObj->AddComponent<OutlineWithRender>();
    auto* outlineLine = outlineObj->AddComponent<platform::LineRenderer>();
    outlineLine->useWorldSpace = false;
    outlineLine->loop = true;
    outlineLine->startWidth = outlineLine->endWidth = 0.06f;
    outline->Lines.push_back(outlineLine);
    auto* appear = picture->AddComponent<AppearMode>();
    appear->OutlineS = outlineLine;
    appear->Gradient = gradient;
    appear->SpriteRenderer = sprite;

    // The finish gate: its up axis points along the first leg, then back along the last one
    // once the finish opens. A dot coming home crosses the finish line first, then the point.
    platform::GameObject* gate = e.CreateObject("FinishGate", &root->transform());
    line->FinishLine = gate;
    const float w = c.finishGateWidth, d = c.finishGateDepth;
    // The dot touches a box one radius early: the line keeps more than a dot's width from the
    // point, so the dot leaves the line before it reaches the point.
    const float near = 2 * c.dotRadius + 0.02f;
    platform::GameObject* lineObj = e.CreateObject("FinishLine", &gate->transform());
    lineObj->transform().SetLocalPosition(glm::vec3(0, near + d * 0.25f, 0));
    auto* lineBox = lineObj->AddComponent<platform::BoxCollider2D>();
    lineBox->size = glm::vec2(w, d * 0.5f);
    lineObj->AddComponent<FinishLine>();
    platform::GameObject* pointObj = e.CreateObject("FinishPoint", &gate->transform());
    auto* pointBox = pointObj->AddComponent<platform::BoxCollider2D>();
    pointBox->size = glm::vec2(w, 0.01f);
    pointBox->SetEnabled(false);
    pointObj->AddComponent<FinishPoint>();
    platform::LineRenderer* bar =
        MakeLine(e, &gate->transform(), "FinishBar", d * 0.5f, kFinish, false);
    bar->useWorldSpace = false;
    bar->SetPositions({glm::vec3(-w * 0.5f, 0, 0), glm::vec3(w * 0.5f, 0, 0)});
    platform::GameObject* circle = e.CreateObject("FinishCircle", &gate->transform());
    line->FinishCircle = circle->AddComponent<platform::SpriteRenderer>();
    finishColors->FinishCircle = line->FinishCircle;
    return root;
  };
  return t;
}

}  // namespace scenes
