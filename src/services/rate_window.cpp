#include "services/rate_window.h"

#include "levels/game_services.h"
#include "levels/project_config.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"

namespace {

void Show(platform::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void StoreAnswered() {
  if (auto* prefs = GameServices::Get().prefs) prefs->SetInt(RateWindow::kAppearKey, 1);
}

}  // namespace

void RateWindow::OnEnable() {
  Window::OnEnable();
  for (platform::ui::Image* star : Stars) {
    if (!star) continue;
    star->sprite = Off;
  }
  SetStarsClickable(true);
  if (CommentField) CommentField->SetTextWithoutNotify("");
  Show(AndroidWindow, false);
  Show(InputWindow, false);
  Show(Thanks, false);
  Show(IOSWindow, false);
  Show(AndroidWindow, true);
}

void RateWindow::Appear() { gameObject()->SetActive(!Answered()); }

bool RateWindow::Answered() {
  platform::PreferenceStore* prefs = GameServices::Get().prefs;
  return prefs && prefs->GetInt(kAppearKey, 0) != 0;
}

void RateWindow::RateButtons(int Index) {
  for (std::size_t i = 0; i < Stars.size(); ++i)
    if (Stars[i]) Stars[i]->sprite = static_cast<int>(i) <= Index ? On : Off;
  StopSequence(transition_);
  transition_ = StartSequence(Transition(Index));
}

core::Sequence RateWindow::Transition(int index) {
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
  if (index <= 2) {
    Show(InputWindow, true);
    return;
  }
  StoreAnswered();
  OpenStorePage();
  Show(Thanks, true);
}

void RateWindow::SendComment() {
  Show(InputWindow, false);
  Show(Thanks, true);
  StoreAnswered();
}

void RateWindow::Yes() {
  CloseWindow();
  StoreAnswered();
  OpenStorePage();
}

void RateWindow::No() {
  CloseWindow();
  StoreAnswered();
}

void RateWindow::OpenStorePage() {
  if (platform::Device* device = GameServices::Get().device)
    device->OpenURL(AndroidProjectConfig::Get().StoreUrl());
}
