/*
 * Plays Open or Close on the animator, or switches the panel at once without one; with neither
 * set, both calls do nothing.
 */
#include "services/dorvik_window.h"

#include <cmath>

#include "platform/animator.h"
#include "platform/game_object.h"

namespace Dorvik {

void Window::Open(float animationSpeed) {
  if (!WindowAnimator) {
    if (WindowPanel) WindowPanel->SetActive(true);
    return;
  }
  // The sign is dropped: -2 plays forwards at double speed.
  WindowAnimator->speed = std::fabs(animationSpeed);
  WindowAnimator->Play("Open");
}

void Window::Close(float animationSpeed) {
  if (!WindowAnimator) {
    if (WindowPanel) WindowPanel->SetActive(false);
    return;
  }
  WindowAnimator->speed = std::fabs(animationSpeed);
  WindowAnimator->Play("Close");
}

}  // namespace Dorvik
