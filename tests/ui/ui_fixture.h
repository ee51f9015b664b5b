#pragma once
// An engine with a UI system (nothing drawn; layout and hit tests run) and real pointer
// presses at screen points, for window and HUD tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "platform/engine.h"
#include "platform/ui.h"

struct UiFixture : ::testing::Test {
  platform::Engine engine;
  platform::ui::UISystem* ui = nullptr;
  std::vector<std::string> log;
  core::Log::Sink savedSink;

  UiFixture() {
    ui = engine.AddSystem<platform::ui::UISystem>(nullptr, nullptr);
    ui->SetScreenSize({1080, 1920});
    savedSink =
        core::Log::SetSink([this](core::LogLevel, std::string_view l) { log.emplace_back(l); });
  }
  ~UiFixture() override {
    engine.UnloadAll();
    core::Log::SetSink(savedSink);
  }

  void Frame(std::vector<platform::PointerEvent> events = {}, bool back = false) {
    engine.input().BeginFrame(std::move(events), back);
    engine.Frame(1.0 / 60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A press and release at a screen point (pixels, y down), one frame each.
  void Tap(glm::vec2 at) {
    Frame({{platform::PointerEvent::Type::Down, 0, at}});
    Frame({{platform::PointerEvent::Type::Up, 0, at}});
  }
  // The screen centre of an object's rect after a layout pass.
  glm::vec2 Centre(platform::GameObject* go) {
    ui->Layout(engine);
    auto* rt = go->GetComponent<platform::ui::RectTransform>();
    const platform::ui::Rect r = rt->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  bool Logged(const std::string& line) const {
    for (auto& l : log)
      if (l == line) return true;
    return false;
  }
  // The first object under `root` (itself included) with that name.
  static platform::GameObject* Named(platform::GameObject* root, const std::string& name) {
    if (root->name() == name) return root;
    for (platform::Transform* c : root->transform().children())
      if (auto* hit = Named(c->gameObject(), name)) return hit;
    return nullptr;
  }
};
