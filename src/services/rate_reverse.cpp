/*
 * Records where the stars stand, then assigns those places forwards or backwards by the active
 * language each time it is enabled.
 */
#include "services/rate_reverse.h"

#include "locale/localizator.h"
#include "platform/ui/rect_transform.h"
#include "services/rate_window.h"

bool RateReverse::IsRightToLeft(const std::string& language) {
  return language == "ar" || language == "fa" || language == "iw";
}

void RateReverse::OnEnable() {
  // Recorded once only: a second recording after mirroring would take the swapped places as the
  // originals.
  if (!FixedCoords) {
    Poses.clear();
    for (auto* s : Stars) Poses.push_back(s ? s->anchoredPosition : glm::vec2(0));
    FixedCoords = true;
  }
  const bool reverse = IsRightToLeft(Localizator::GetActiveLanguage());
  const std::size_t n = Stars.size();
  // With five stars reversed, star 0 takes place 4 and star 2 keeps its own.
  for (std::size_t i = 0; i < n && i < Poses.size(); ++i)
    if (Stars[i]) Stars[i]->anchoredPosition = Poses[reverse ? n - 1 - i : i];
}

void RateReverse::Rate(int i) {
  if (RateWindow) RateWindow->RateButtons(i);
}
