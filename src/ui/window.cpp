#include "ui/window.h"

#include <algorithm>

#include "core/log.h"
#include "core/trace.h"

std::deque<Window*>& Window::Launch() {
  static std::deque<Window*> queue;
  return queue;
}

void Window::OnEnable() { engine().time().timeScale = 0; }

void Window::OnDisable() { engine().time().timeScale = 1; }

// The queue outlives scenes: a window destroyed with its scene while waiting must leave it, or
// the next close would open a dead window.
Window::~Window() {
  auto& q = Launch();
  q.erase(std::remove(q.begin(), q.end(), this), q.end());
}

void Window::Start() { Launch().clear(); }

void Window::OpenWindow() {
  auto& q = Launch();
  q.push_back(this);
  if (q.size() > 1) return;
  gameObject()->SetActive(true);
  if (core::Trace::Enabled()) core::Trace::Emit("window_opened", {{"name", gameObject()->name()}});
  if (!q.empty() && q.front() == this) q.pop_front();
}

void Window::OpenWindowInQueue() {
  auto& q = Launch();
  if (q.size() > 1) return;
  gameObject()->SetActive(true);
  if (core::Trace::Enabled()) core::Trace::Emit("window_opened", {{"name", gameObject()->name()}});
  if (!q.empty()) q.pop_front();
  core::Log::Info("Dequeue " + gameObject()->name());
}

void Window::CloseWindow() {
  // No close animation yet: closing is immediate.
  CloseWindowWithAnimation();
  auto& q = Launch();
  if (!q.empty() && q.front()) q.front()->OpenWindowInQueue();
}

void Window::CloseWindowWithAnimation() { gameObject()->SetActive(false); }
