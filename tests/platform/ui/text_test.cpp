#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

using namespace platform;
using namespace platform::ui;

// A label that shrinks to fit its box, drawn at a scale (a breathing prompt, a popping score).
struct Label {
  std::unique_ptr<Backend> backend = CreateHeadlessBackend(300, 200);
  Graphics& g = backend->graphics();
  TextRenderer text{g, LUMIVO_BINARY_DIR "/assets/fonts"};
  Engine engine;
  Text* label = nullptr;

  Label() {
    engine.AddSystem<UISystem>(&g, &text);
    GameObject* root = engine.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    auto* rt = CreateUIObject(engine, "Label", &root->transform())->GetComponent<RectTransform>();
    rt->sizeDelta = {160, 40};
    label = rt->gameObject()->AddComponent<Text>();
    label->fontSize = 36;
    label->wrap = false;
  }
  ~Label() { engine.UnloadAll(); }
  int DrawnAt(const std::string& s, float scale) {
    label->text = s;
    label->transform().SetLocalScale(glm::vec3(scale, scale, 1));
    engine.Frame(1.0 / 60);
    return label->drawnPixelSize();
  }
};

// Sizes come back from the fits kept for them; a new text or size is fitted anew, and each
// answer is the one a label meeting that text and size for the first time gives.
TEST(TextFit, KeptFitsAnswerAsAFreshFitDoes) {
  struct Step {
    const char* text;
    float scale;
  };
  const Step steps[] = {{"255/525", 1.0f}, {"255/525", 1.6f}, {"A much longer score line", 1.0f},
                        {"255/525", 1.0f}, {"255/525", 1.6f}, {"A much longer score line", 1.6f},
                        {"260/525", 1.3f}, {"255/525", 1.0f}};
  Label kept;
  for (const Step& s : steps) {
    Label fresh;
    EXPECT_EQ(kept.DrawnAt(s.text, s.scale), fresh.DrawnAt(s.text, s.scale))
        << s.text << " at " << s.scale;
  }
  EXPECT_LT(kept.DrawnAt("A much longer score line", 1.0f), kept.DrawnAt("255/525", 1.0f))
      << "a longer text shrinks to fit";
}

}  // namespace
