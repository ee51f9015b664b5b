/*
 * Fades a two-colour background back and forth between two gradients for as long as its object is
 * active. Start takes the present colours as the current gradient, then Cycle blends a step at a
 * time and Give writes each result to Back. Only the ends of the blended gradient reach the
 * background.
 */
#include "camera/background_color_change.h"

#include <algorithm>

#include "core/log.h"

namespace {
// Repeats the last key for an index past the end. The list must not be empty, since size() - 1
// would wrap around.
template <typename T>
const T& KeyAt(const std::vector<T>& keys, std::size_t i) {
  return keys[std::min(i, keys.size() - 1)];
}
}  // namespace

void BackgroundColorChange::Start() {
  if (Back) {
    current_ = platform::Gradient({{Back->topColor, 0.0f}, {Back->bottomColor, 1.0f}},
                                  {{Back->topColor.a, 0.0f}, {Back->bottomColor.a, 1.0f}});
  }
  StartSequence(Cycle());
}

// The key count comes from current_, not from the two inputs. With 2 current keys and 1 in `from`,
// both blend from that single key.
platform::Gradient BackgroundColorChange::Blend(const platform::Gradient& from,
                                                const platform::Gradient& to, float t) const {
  std::vector<platform::GradientColorKey> colors(current_.colorKeys().size());
  std::vector<platform::GradientAlphaKey> alphas(current_.alphaKeys().size());
  // New keys get colours and alphas only; their times stay 0.
  if (!from.colorKeys().empty() && !to.colorKeys().empty())
    for (std::size_t i = 0; i < colors.size(); ++i)
      colors[i].color = platform::Color::Lerp(KeyAt(from.colorKeys(), i).color,
                                              KeyAt(to.colorKeys(), i).color, t);
  if (!from.alphaKeys().empty() && !to.alphaKeys().empty())
    for (std::size_t i = 0; i < alphas.size(); ++i)
      alphas[i].alpha = KeyAt(from.alphaKeys(), i).alpha +
                        (KeyAt(to.alphaKeys(), i).alpha - KeyAt(from.alphaKeys(), i).alpha) * t;
  platform::Gradient g;
  g.SetKeys(std::move(colors), std::move(alphas));
  return g;
}

void BackgroundColorChange::Give(platform::Gradient g) {
  current_ = std::move(g);
  if (!Back || current_.colorKeys().empty()) return;
  const auto& c = current_.colorKeys();
  const auto& a = current_.alphaKeys();
  const float topAlpha = a.empty() ? 1.0f : a.front().alpha;
  const float bottomAlpha = a.empty() ? 1.0f : a.back().alpha;
  Back->topColor = c.front().color.WithAlpha(topAlpha);
  Back->bottomColor = c.back().color.WithAlpha(bottomAlpha);
}

core::Sequence BackgroundColorChange::Cycle() {
  while (true) {
    // Checked only between full there-and-back rounds. Once it ends the sequence, nothing here
    // starts it again on reactivation.
    if (!gameObject()->activeInHierarchy()) co_return;
    for (int half = 0; half < 2; ++half) {
      const platform::Gradient& from = half == 0 ? StartColor : EndColor;
      const platform::Gradient& to = half == 0 ? EndColor : StartColor;
      float t = 0;
      while (t < 1) {
        // At speed 0.5 and a fixed step of 0.02, t grows by 0.01, so a half takes about 100 steps.
        // The cap at 1 makes the last blend land exactly on the target; the speed must be positive
        // for a half to end.
        t = std::min(1.0f, t + GradientChangeSpeed * static_cast<float>(time().fixedDeltaTime));
        Give(Blend(from, to, t));
        co_await core::Wait::Seconds(time().deltaTime);
      }
    }
    core::Log::Info("Cycle");
  }
}
