#pragma once
// The input dispatcher. Each frame (in its Update) it takes this frame's pointer events, finds
// the topmost raycast-target graphic under each and delivers down, up, click, enter/exit and
// drag events to handlers (see event_handlers.h). Disabling it blocks all UI input.
#include <map>

#include "core/callback_list.h"
#include "platform/engine.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

class EventSystem : public Component {
 public:
  float dragThreshold = 10.0f;  // screen pixels a press moves before it becomes a drag

  // Every pointer-down this system saw: screen position (pixels) and whether it hit a UI
  // graphic. Raised after the down handlers ran.
  core::CallbackList<glm::vec2, bool> pointerDown;

  // The first active and enabled dispatcher; only that one delivers input.
  static EventSystem* current(const Engine& engine);

  void Update() override;
  void OnDisable() override;

  bool IsPointerOverUI(int pointerId = 0) const;
  // The object now pressed by a pointer, or null.
  GameObject* pressedObject(int pointerId = 0) const;

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
  };
  void OnDown(UISystem& ui, Pointer& p, glm::vec2 pos);
  void OnMove(UISystem& ui, Pointer& p, glm::vec2 pos);
  void OnUp(UISystem& ui, Pointer& p, glm::vec2 pos);
  void OnScroll(UISystem& ui, Pointer& p, glm::vec2 pos, glm::vec2 steps);
  void Hover(Pointer& p, GameObject* now);
  void Cancel(Pointer& p);

  std::map<int, Pointer> pointers_;
  bool warnedNoSystem_ = false;
};

}  // namespace platform::ui
