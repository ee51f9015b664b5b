#include "scenes/tutorial_template.h"

#include <algorithm>
#include <cmath>

#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/line.h"
#include "levelplay/player_movement.h"
#include "levels/pellmar_level.h"
#include "locale/localized_text.h"
#include "platform/animator.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/render/procedural_textures.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "scenes/gameplay_config.h"
#include "scenes/ui_kit.h"
#include "tutorial/begin_tutorial_window.h"
#include "tutorial/tutor_coin.h"
#include "tutorial/tutor_spotlight.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_zone.h"
#include "ui/rounded_image.h"
#include "ui/ui_elements.h"
#include "ui/window_end.h"

namespace scenes {

namespace {

using namespace platform::ui;
namespace colors = ui_kit::colors;

// Seconds of the tutorial's (half) speed between the prompt and the green zone: time to read
// it and watch the dot come in.
constexpr float kLeadSeconds = 1.6f;
// Canvas units of a prompt's text box.
constexpr glm::vec2 kLabelSize{600, 150};

// A prompt's text: over the dim, beside the spotlight, which places it.
Text* Prompt(platform::Engine& e, platform::Transform* frame, const char* name) {
  auto* rt = ui_kit::Place(e, name, frame, {0, 0}, kLabelSize);
  Text* text = ui_kit::Label(e, &rt->transform(), "", "", 96, colors::Accent);
  text->gameObject()->SetActive(false);
  return text;
}

// A dim screen with one clear, outlined box: the spotlight lays the bands around the dot and the
// checkpoint each frame.
platform::GameObject* Frame(platform::Engine& e, platform::Transform* hud, platform::Camera* cam) {
  auto* root = CreateUIObject(e, "TutorFrame", hud)->GetComponent<RectTransform>();
  root->Stretch();
  const platform::Color dim{0.01f, 0.01f, 0.04f, 0.68f};
  auto* spot = root->gameObject()->AddComponent<TutorSpotlight>();
  spot->Camera = cam;
  const GameplayConfig& config = GameplayConfig::Get();
  spot->DotRadius = config.dotRadius * 1.8f;  // the dot's ring
  spot->CheckpointRadius = config.zoneRadiusRed;
  spot->LabelSize = kLabelSize;
  spot->Frame = root;
  int k = 0;
  for (const char* name : {"Top", "Bottom", "Left", "Right"}) {
    auto* rt = CreateUIObject(e, name, &root->transform())->GetComponent<RectTransform>();
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = dim;
    img->raycastTarget = false;
    spot->Bands[static_cast<size_t>(k++)] = rt;
  }
  auto* edge = ui_kit::Shape(e, "Edge", &root->transform(), {0, 0}, {0, 0}, colors::Accent, 10);
  edge->outline = 6;
  edge->raycastTarget = false;
  spot->Edge = edge->GetComponent<RectTransform>();
  return root->gameObject();
}

// "Not yet!": pops up over the dot and fades, when a tap comes with no prompt waiting.
platform::Animator* DontTapHint(platform::Engine& e, platform::Transform* hud) {
  auto* rt = ui_kit::Place(e, "DontTap", hud, {0, 300}, {900, 150});
  Text* text = ui_kit::Label(e, &rt->transform(), "Tutorial.DontTap", "Not yet!", 84, colors::Lose);
  text->color.a = 0;
  auto* anim = rt->gameObject()->AddComponent<platform::Animator>();
  anim->updateMode = platform::Animator::UpdateMode::UnscaledTime;
  platform::Ref<Text> ref(text);
  anim->AddState("Idle", 0);
  anim->AddState("TutorTapAppear", 1.1f).AddTrack([ref](float t) {
    if (!ref) return;
    const float in = std::min(1.0f, t / 0.15f);
    ref->color.a = t < 0.7f ? in : std::max(0.0f, 1.0f - (t - 0.7f) / 0.3f);
    const float s = 0.8f + 0.2f * in + 0.06f * std::sin(std::min(1.0f, t / 0.4f) * 3.14159265f);
    ref->transform().SetLocalScale(glm::vec3(s, s, 1));
  });
  return anim;
}

// The coin the second prompt pulses, in the green zone of the checkpoint ahead.
platform::GameObject* Coin(platform::Engine& e) {
  platform::GameObject* go = e.CreateObject("TutorCoin");
  go->AddComponent<TutorCoin>();
  auto* rs = e.GetSystem<platform::RenderSystem>();
  platform::Graphics* g = rs ? rs->graphics() : nullptr;
  auto* disc = go->AddComponent<platform::SpriteRenderer>();
  disc->sprite.texture = g ? platform::ProceduralTextures::Disc(*g) : 0;
  disc->size = glm::vec2(0.16f);
  disc->color = platform::Color{1.0f, 0.82f, 0.25f, 1};
  disc->sortingOrder = 8;
  platform::GameObject* shine = e.CreateObject("Shine", &go->transform());
  auto* inner = shine->AddComponent<platform::SpriteRenderer>();
  inner->sprite.texture = disc->sprite.texture;
  inner->size = glm::vec2(0.09f);
  inner->color = platform::Color{1.0f, 0.95f, 0.65f, 1};
  inner->sortingOrder = 9;
  go->SetActive(false);
  return go;
}

platform::ui::Button* ButtonNamed(platform::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (auto* b : root->GetComponentsInChildren<platform::ui::Button>(true))
    if (b->gameObject()->name() == name) return b;
  return nullptr;
}

// A prompt zone on the leg to every checkpoint, the first one framed.
void PlaceZones(platform::Engine& e, Tutorial& tutor, GameSheduler& g,
                platform::Transform* parent) {
  BezierCurve* curve = g.MainCurve;
  if (!curve || !g.Line) return;
  const auto anchors = curve->GetAnchorPoints();
  const int n = static_cast<int>(anchors.size());
  if (n < 2) return;
  const GameplayConfig& config = GameplayConfig::Get();
  const float lead = config.zoneRadiusGreen + config.speedMin * 0.5f * kLeadSeconds;
  const int step = g.Line->GetDirection() == Line::Dir::Counterclockwise ? 1 : -1;
  int from = g.Line->GetStartPoint();
  for (int k = 1; k < n; ++k) {
    const int to = ((from + step) % n + n) % n;
    const glm::vec2 a(anchors[static_cast<size_t>(from)]->position());
    const glm::vec2 b(anchors[static_cast<size_t>(to)]->position());
    const float length = glm::length(b - a);
    if (length > 1e-4f) {
      const float back = std::min(lead, length * 0.6f);
      platform::GameObject* go = e.CreateObject("TutorZone " + std::to_string(k), parent);
      go->transform().SetPosition(glm::vec3(b - (b - a) / length * back, 0));
      go->AddComponent<platform::CircleCollider2D>()->radius = 0.04f;
      auto* zone = go->AddComponent<TutorialZone>();
      zone->Tutor = &tutor;
      zone->PointType =
          k == 1 ? TutorialZone::TutorStep::BlackScreen : TutorialZone::TutorStep::Tap;
      zone->SetEnabled(false);  // the tutorial wakes them on the first level
      tutor.TutorZones.push_back(zone);
    }
    from = to;
  }
}

// Lays the zones once the controller has built the level (both wake in creation order).
class TutorialZonePlacer : public platform::Component {
 public:
  Tutorial* tutor = nullptr;
  void Awake() override {
    if (GameSheduler* g = GameSheduler::instance.get(); g && tutor)
      PlaceZones(engine(), *tutor, *g, &tutor->transform());
  }
};

}  // namespace

bool WantsTutorial(const platform::Services& services) {
  if (BeginTutorialWindow::IsTutorial) return true;
  // Taught until the first level itself has been won: a loss, or a win elsewhere (which also
  // raises "TutorialLevelComplite"), does not count as having learnt it.
  if (PellmarLevel* catalog = PellmarLevel::instance.get(); catalog && catalog->GetLevelCount() > 0)
    return catalog->GetProgress(0) <= 0;
  platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>();
  return !prefs || prefs->GetInt(std::string(PellmarLevel::ProgressKey) + "0", 0) <= 0;
}

Tutorial* AddTutorial(platform::Engine& e, const TutorialParts& p) {
  platform::GameObject* go = e.CreateObject("Tutorial");
  go->SetActive(false);  // wakes once its references are set
  auto* tutor = go->AddComponent<Tutorial>();
  platform::Transform* hud = p.hud ? &p.hud->transform() : nullptr;
  if (hud) {
    tutor->FrameWindow = Frame(
        e, hud, p.camera ? p.camera->gameObject()->GetComponent<platform::Camera>() : nullptr);
    tutor->TutorText = Prompt(e, &tutor->FrameWindow->transform(), "TutorText");
    tutor->TutorText2 = Prompt(e, &tutor->FrameWindow->transform(), "TutorText2");
    tutor->FrameWindow->SetActive(false);
    tutor->AnimatorText = DontTapHint(e, hud);
  }
  tutor->AnimationSpeed = 3.0f;
  tutor->ScaleCurve = platform::AnimationCurve({{0, 1, 0, 0}, {0.5f, 1.45f, 0, 0}, {1, 1, 0, 0}});
  Coin(e);
  if (p.result) {
    tutor->Home = ButtonNamed(p.result->gameObject(), "Home");
    tutor->Restart = ButtonNamed(p.result->gameObject(), "Replay");
    tutor->Share = ButtonNamed(p.result->gameObject(), "ShareButton");
    tutor->Save = ButtonNamed(p.result->gameObject(), "SaveButton");
  }
  if (p.send) {
    for (core::StringEvent* ev : {&tutor->onTutorHome, &tutor->onTutorRestart, &tutor->onTutorShare,
                                  &tutor->onTutorSave, &tutor->onTutorTapDown})
      ev->Add(p.send);
  }
  go->AddComponent<TutorialZonePlacer>()->tutor = tutor;
  if (p.dot) {
    platform::Ref<Tutorial> guide(tutor);
    p.dot->tapAccepted.Add([guide] {
      if (guide && guide->gameObject()->activeInHierarchy()) guide->OffTapScreen();
    });
  }
  go->SetActive(true);
  return tutor;
}

}  // namespace scenes
