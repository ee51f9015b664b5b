/*
 * Shows the energy stock and its remaining time on the latest display created. The setters are
 * static and go through instance, so they do nothing once that display is gone, and a text or icon
 * left unset is skipped.
 */
#include "economy/energy_ui.h"

#include <cstdio>

#include "platform/ui/text.h"

platform::Ref<EnergyUI> EnergyUI::instance;

void EnergyUI::Awake() {
  instance = this;
  // Filled at once when the energy is already running (a display created after the scene load).
  Created.Raise();
}

std::string EnergyUI::FormatTime(int Seconds) {
  if (Seconds < 0) Seconds = 0;
  char buf[16];
  // Minutes wrap at the hour: 3700 seconds are 61 minutes 40, shown as 01:40.
  std::snprintf(buf, sizeof buf, "%02d:%02d", (Seconds / 60) % 60, Seconds % 60);
  return buf;
}

void EnergyUI::ShowTime(bool on) {
  if (TimeText) TimeText->gameObject()->SetActive(on);
  if (TimeIcon) TimeIcon->SetActive(on);
}

void EnergyUI::SetEnergy(int Current, int Max, bool Endless) {
  EnergyUI* ui = instance.get();
  if (!ui) return;
  if (ui->EnergyText) ui->EnergyText->text = Endless ? "\xE2\x88\x9E" : std::to_string(Current);
  if (Current == Max) ui->ShowTime(false);
}

void EnergyUI::SetTextToTimer(int Seconds, bool Endless) {
  EnergyUI* ui = instance.get();
  if (!ui) return;
  if (Endless) {
    ui->ShowTime(false);
    return;
  }
  ui->ShowTime(Seconds > 0);
  if (ui->TimeText) ui->TimeText->text = FormatTime(Seconds);
}
