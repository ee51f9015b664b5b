#include "ui/window.h"

#include <algorithm>

#include "core/log.h"
#include "core/trace.h"
#include "platform/animator.h"
#include "platform/ui/button.h"

bool Window::MenuButtonsActive = true;

std::deque<Window*>& Window::Launch() {
  static std::deque<Window*> queue;
  return queue;
}

// The queue outlives scenes: a window destroyed with its scene while waiting must leave it, or
// the next close would open a dead window.
Window::~Window() {
  auto& q = Launch();
  q.erase(std::remove(q.begin(), q.end(), this), q.end());
}

void Window::OnEnable() {
  engine().time().timeScale = 0;
  if (!IgnoreActivateButtons) MenuButtonsActive = false;
}

// Runs for every window that closes, even while another one is still open.
void Window::OnDisable() {
  engine().time().timeScale = 1;
  if (!IgnoreActivateButtons) MenuButtonsActive = true;
}

void Window::Start() {
  Launch().clear();
  if (OpenByEvent) return;
  // A tap on the backdrop (the root's own area, not a child control) closes what the player
  // opened; the content panel swallows its own taps.
  auto* button = gameObject()->AddComponent<platform::ui::Button>();
  button->colors.highlightedColor = button->colors.pressedColor = button->colors.normalColor;
  platform::Ref<Window> self(this);
  button->onClick.Add([self] {
    if (self) self->CloseWindow();
  });
  backdrop_ = true;
}

void Window::PlayState(const char* state) {
  if (WindowAnimator) WindowAnimator->Play(state);
}

void Window::OpenWindow() {
  auto& q = Launch();
  q.push_back(this);
  if (q.size() > 1) return;
  gameObject()->SetActive(true);
  PlayState("Open");
  if (core::Trace::Enabled()) core::Trace::Emit("window_opened", {{"name", gameObject()->name()}});
  if (!q.empty()) q.pop_front();
}

void Window::OpenWindowInQueue() {
  auto& q = Launch();
  if (q.size() > 1) return;
  gameObject()->SetActive(true);
  PlayState("Open");
  if (core::Trace::Enabled()) core::Trace::Emit("window_opened", {{"name", gameObject()->name()}});
  if (!q.empty()) q.pop_front();
  core::Log::Info("Dequeue " + gameObject()->name());
}

void Window::CloseWindow() {
  // With an animator the window stays up until "Close" ends in CloseWindowWithAnimation.
  if (!WindowAnimator)
    gameObject()->SetActive(false);
  else
    PlayState("Close");
  auto& q = Launch();
  if (!q.empty() && q.front()) q.front()->OpenWindowInQueue();
}

void Window::CloseWindowWithAnimation() { gameObject()->SetActive(false); }
