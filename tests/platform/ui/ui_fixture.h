#pragma once
// A canvas (1080x1920 reference, scale 1 on the default logical screen) and an input
// dispatcher, driven by real frames with simulated pointer events. No graphics.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace uitest {

using namespace platform::ui;
using platform::Color;
using platform::Component;
using platform::Engine;
using platform::GameObject;
using platform::PointerEvent;
using platform::Ref;
using platform::Transform;

struct UiFixture : ::testing::Test {
  Engine engine;
  UISystem* ui = engine.AddSystem<UISystem>(nullptr, nullptr);
  EventSystem* events = engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
  Canvas* canvas = MakeCanvas("Canvas", 0);

  Canvas* MakeCanvas(const std::string& name, int order) {
    GameObject* go = engine.CreateObject(name);
    auto* c = go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    c->sortingOrder = order;
    return c;
  }
  // A point-anchored rect: centre at `pos` (canvas units from the parent's centre).
  RectTransform* Make(const std::string& name, glm::vec2 pos, glm::vec2 size,
                      Transform* parent = nullptr) {
    GameObject* go = CreateUIObject(engine, name, parent ? parent : &canvas->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  template <typename T>
  T* MakeWith(const std::string& name, glm::vec2 pos, glm::vec2 size, Transform* parent = nullptr) {
    return Make(name, pos, size, parent)->gameObject()->AddComponent<T>();
  }
  // Canvas point -> screen pixel on the 1080x1920 logical screen at scale 1.
  static glm::vec2 Px(glm::vec2 c) { return {c.x + 540.0f, 960.0f - c.y}; }

  void Frame(std::vector<PointerEvent> ev = {}) {
    engine.input().BeginFrame(std::move(ev), false);
    engine.Frame(1.0 / 60.0);
  }
  void Down(glm::vec2 c) { Frame({{PointerEvent::Type::Down, 0, Px(c)}}); }
  void Move(glm::vec2 c) { Frame({{PointerEvent::Type::Move, 0, Px(c)}}); }
  void Up(glm::vec2 c) { Frame({{PointerEvent::Type::Up, 0, Px(c)}}); }
  void Tap(glm::vec2 c) {
    Frame({{PointerEvent::Type::Down, 0, Px(c)}, {PointerEvent::Type::Up, 0, Px(c)}});
  }
  // Down, `steps` moves in as many frames, up at the end point.
  void Drag(glm::vec2 from, glm::vec2 to, int steps, bool release = true) {
    Down(from);
    for (int i = 1; i <= steps; ++i)
      Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    if (release) Up(to);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

}  // namespace uitest
