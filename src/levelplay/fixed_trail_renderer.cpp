/*
 * Keeps a ring of recent positions, newest first, and shows them through the line renderer. Start
 * sizes the history, FixedUpdate shifts and samples it, and LateUpdate draws the part that is in
 * use.
 */
#include "levelplay/fixed_trail_renderer.h"

#include <cmath>

#include "core/log.h"
#include "platform/transform.h"

void FixedTrailRenderer::Start() {
  const double step = engine().time().fixedDeltaTime;
  const double count = step > 0 ? static_cast<double>(time) / step : 0;
  // An unauthored (infinite) duration would ask for endless memory: keep no trail instead.
  if (!std::isfinite(count) || count < 0 || count > 1e6) {
    core::Log::Warning("FixedTrailRenderer: trail time must be a finite number of seconds");
    amountOfPositions = 0;
  } else {
    // A trail of 0.5 seconds at a step of 0.02 keeps 25 samples.
    amountOfPositions = static_cast<int>(count);
  }
  positions.assign(static_cast<std::size_t>(amountOfPositions), transform().position());
  if (lr) lr->SetPositionCount(amountOfPositions);
}

void FixedTrailRenderer::FixedUpdate() {
  if (amountOfPositions <= 0) return;
  const bool shown = lr && lr->gameObject()->activeInHierarchy();
  if (shown) {
    if (currentSize < amountOfPositions) currentSize += 1;
  } else {
    // While the line is hidden the visible length drops to one, so the trail regrows from the
    // object when shown again.
    currentSize = 1;
  }
  // Runs from the tail forward, since the other direction would copy the newest sample over the
  // rest.
  for (int k = amountOfPositions - 2; k >= 0; --k)
    positions[static_cast<std::size_t>(k + 1)] = positions[static_cast<std::size_t>(k)];
  positions[0] = transform().position();
}

void FixedTrailRenderer::LateUpdate() {
  if (amountOfPositions <= 0 || !lr) return;
  // The head is replaced by the current position for drawing only and put back below, which keeps
  // the history on physics steps.
  oldPos = positions[0];
  positions[0] = transform().position();
  if (static_cast<int>(activePositions.size()) != currentSize)
    activePositions.resize(static_cast<std::size_t>(currentSize));
  for (int i = 0; i < currentSize; ++i)
    activePositions[static_cast<std::size_t>(i)] = positions[static_cast<std::size_t>(i)];
  lr->SetPositions(activePositions);
  positions[0] = oldPos;
}
