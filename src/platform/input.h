#pragma once
// This frame's pointer and key input, as the platform delivered it.
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct PointerEvent {
  enum class Type { Down, Up, Move, Scroll } type;
  int pointerId = 0;
  glm::vec2 position{0.0f};  // screen pixels, y down
  glm::vec2 scroll{0.0f};    // Scroll: wheel steps, y up = away from the user
};

class Input {
 public:
  void BeginFrame(std::vector<PointerEvent> events, bool backPressed) {
    events_ = std::move(events);
    backDown_ = backPressed;
    for (auto& e : events_) {
      if (e.type == PointerEvent::Type::Down) pointerHeld_ = true;
      if (e.type == PointerEvent::Type::Up) pointerHeld_ = false;
      lastPosition_ = e.position;
    }
  }
  const std::vector<PointerEvent>& events() const { return events_; }
  bool BackKeyDown() const { return backDown_; }  // went down this frame
  bool PointerDownThisFrame() const {
    for (auto& e : events_)
      if (e.type == PointerEvent::Type::Down) return true;
    return false;
  }
  bool pointerHeld() const { return pointerHeld_; }
  glm::vec2 lastPosition() const { return lastPosition_; }

 private:
  std::vector<PointerEvent> events_;
  bool backDown_ = false;
  bool pointerHeld_ = false;
  glm::vec2 lastPosition_{0.0f};
};

}  // namespace platform
