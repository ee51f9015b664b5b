/*
 * Does the arithmetic on the sample buffer. Voices and echoes go in through Add, which alone
 * applies the loop rule, while Mix sums two buffers frame by frame. Master and HighPass rewrite
 * the buffer in place, so they belong after the last voice, with Master last because it sets the
 * final peak.
 */
#include "track.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Note 69 is 440 Hz and 12 steps double it, so 76 gives about 659 Hz.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

Track::Track(int rate, double seconds, bool loop)
    : Track(rate, static_cast<size_t>(std::lround(seconds * rate)), loop) {}

Track::Track(int rate, size_t frames, bool loop)
    : rate_(rate), loop_(loop), samples_(frames, 0.0) {}

void Track::Add(long long index, double value) {
  const auto n = static_cast<long long>(samples_.size());
  if (n == 0) return;
  if (loop_) {
    // The remainder keeps the sign of index: with n = 100, -30 stays -30 and becomes 70 below.
    index %= n;
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  samples_[static_cast<size_t>(index)] += value;
}

void Track::Mix(const Track& other, double gain) {
  const size_t n = std::min(samples_.size(), other.samples_.size());
  for (size_t i = 0; i < n; ++i) samples_[i] += gain * other.samples_[i];
}

void Track::Echo(double delaySeconds, double feedback, int taps) {
  // Echoes are read from a copy, or they would be echoed again as Add changes samples_.
  const std::vector<double> dry = samples_;
  const auto delay = static_cast<long long>(std::lround(delaySeconds * rate_));
  double gain = 1.0;
  for (int k = 1; k <= taps; ++k) {
    gain *= feedback;
    for (size_t i = 0; i < dry.size(); ++i)
      Add(static_cast<long long>(i) + k * delay, gain * dry[i]);
  }
}

void Track::Master(double peak) {
  if (samples_.empty()) return;
  double mean = 0.0;
  for (double s : samples_) mean += s;
  mean /= static_cast<double>(samples_.size());
  double top = 0.0;
  for (double& s : samples_) {
    s -= mean;
    top = std::max(top, std::abs(s));
  }
  // A silent track has no peak to scale and would divide by zero.
  if (top <= 0.0) return;
  const double scale = peak / top;
  for (double& s : samples_) s *= scale;
}

void Track::HighPass(double hz) {
  const double rc = 1.0 / (2.0 * kPi * hz);
  const double dt = 1.0 / rate_;
  const double a = rc / (rc + dt);
  double prevIn = 0.0;
  double prevOut = 0.0;
  for (double& s : samples_) {
    const double out = a * (prevOut + s - prevIn);
    // Saved before s is overwritten, since the next step needs the unfiltered input.
    prevIn = s;
    prevOut = out;
    s = out;
  }
}

}  // namespace synth
