/*
 * Leads the player from the stars to either a comment form or the store and a thank-you page.
 * RateButtons paints the stars and starts Transition, which waits a second and lets NextPage
 * choose. A low rating alone does not store the answered flag; SendComment, Yes or No does.
 */
#include "services/rate_window.h"

#include "levels/project_config.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"

namespace {

void Show(platform::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void StoreAnswered(const platform::Services& services) {
  if (auto* prefs = services.Get<platform::PreferenceStore>())
    prefs->SetInt(RateWindow::kAppearKey, 1);
}

}  // namespace

void RateWindow::OnEnable() {
  Window::OnEnable();
  for (platform::ui::Image* star : Stars) {
    if (!star) continue;
    star->sprite = Off;
  }
  // An earlier Transition may have been cut short between locking and unlocking the stars.
  SetStarsClickable(true);
  if (CommentField) CommentField->SetTextWithoutNotify("");
  Show(AndroidWindow, false);
  Show(InputWindow, false);
  Show(Thanks, false);
  Show(IOSWindow, false);
  Show(AndroidWindow, true);
}

void RateWindow::Appear() { gameObject()->SetActive(!Answered(services())); }

bool RateWindow::Answered(const platform::Services& services) {
  platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>();
  return prefs && prefs->GetInt(kAppearKey, 0) != 0;
}

void RateWindow::RateButtons(int Index) {
  // Index counts from 0: a tap with Index 3 lights stars 0 to 3, four in all.
  for (std::size_t i = 0; i < Stars.size(); ++i)
    if (Stars[i]) Stars[i]->sprite = static_cast<int>(i) <= Index ? On : Off;
  // Drops a page change still waiting, so that only the latest rating decides the page.
  StopSequence(transition_);
  transition_ = StartSequence(Transition(Index));
}

core::Sequence RateWindow::Transition(int index) {
  // Locked during the wait, so a second tap cannot change the rating before the page turns.
  SetStarsClickable(false);
  co_await core::Wait::Realtime(1.0);
  NextPage(index);
  SetStarsClickable(true);
}

void RateWindow::SetStarsClickable(bool on) {
  for (platform::ui::Image* star : Stars)
    if (star)
      if (auto* b = star->GetComponent<platform::ui::Button>()) b->interactable = on;
}

void RateWindow::NextPage(int index) {
  Show(AndroidWindow, false);
  // Index 2 is three stars and opens the form; Index 3 is four stars and goes on to the store.
  if (index <= 2) {
    Show(InputWindow, true);
    return;
  }
  // Stored before the store opens, so the answer is already kept when the player leaves the game.
  StoreAnswered(services());
  OpenStorePage();
  Show(Thanks, true);
}

void RateWindow::SendComment() {
  Show(InputWindow, false);
  Show(Thanks, true);
  StoreAnswered(services());
}

void RateWindow::Yes() {
  CloseWindow();
  StoreAnswered(services());
  OpenStorePage();
}

void RateWindow::No() {
  CloseWindow();
  StoreAnswered(services());
}

void RateWindow::OpenStorePage() {
  if (platform::Device* device = services().Get<platform::Device>())
    device->OpenURL(AndroidProjectConfig::Get().StoreUrl());
}
