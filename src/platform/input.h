#pragma once
// This frame's pointer and key input, as the platform delivered it.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct PointerEvent {
  enum class Type { Down, Up, Move, Scroll } type;
  int pointerId = 0;
  glm::vec2 position{0.0f};  // screen pixels, y down
  glm::vec2 scroll{0.0f};    // Scroll: wheel steps, y up = away from the user
};

// Keys that edit typed text; the backends map their own key codes to these.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return };

// Keyboard text for the focused text field, in the order it was typed.
struct TextEvent {
  enum class Type {
    Text,         // committed UTF-8 text
    Composition,  // an input method's text not yet committed (replaces the last; "" ends it)
    Key,          // an editing key
  } type = Type::Text;
  std::string text{};
  EditKey key = EditKey::Backspace;
};

class Input {
 public:
  // Also clears last frame's text: give this frame's with SetTextEvents after it.
  void BeginFrame(std::vector<PointerEvent> events, bool backPressed) {
    events_ = std::move(events);
    text_.clear();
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

  void SetTextEvents(std::vector<TextEvent> text) { text_ = std::move(text); }
  const std::vector<TextEvent>& textEvents() const { return text_; }

  // The text field that takes the keyboard, with its screen rectangle (pixels, y down: x, y,
  // width, height) so the platform can bring up its keyboard clear of it. One owner at a time.
  void RequestTextInput(const void* owner, glm::vec4 screenRect) {
    textOwner_ = owner;
    textRect_ = screenRect;
  }
  void ReleaseTextInput(const void* owner) {
    if (textOwner_ == owner) textOwner_ = nullptr;
  }
  const void* textInputOwner() const { return textOwner_; }
  bool textInputWanted() const { return textOwner_ != nullptr; }
  glm::vec4 textInputRect() const { return textRect_; }

 private:
  std::vector<PointerEvent> events_;
  std::vector<TextEvent> text_;
  const void* textOwner_ = nullptr;
  glm::vec4 textRect_{0.0f};
  bool backDown_ = false;
  bool pointerHeld_ = false;
  glm::vec2 lastPosition_{0.0f};
};

}  // namespace platform
