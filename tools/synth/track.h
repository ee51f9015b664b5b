#pragma once
// A mono sample buffer that instruments add into. A looping track wraps every write past its
// end back to the start, so note tails and echoes ring across the seam and the loop is gapless.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;

// Fixed-seed generator: the same seed gives the same noise on every run and machine.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 32);
  }
  double Bipolar() { return Next() / 2147483648.0 - 1.0; }

 private:
  uint64_t state_;
};

double NoteHz(double midi);

class Track {
 public:
  Track(int rate, double seconds, bool loop);
  Track(int rate, size_t frames, bool loop);

  int rate() const { return rate_; }
  size_t size() const { return samples_.size(); }
  bool loop() const { return loop_; }
  void Add(long long index, double value);
  double At(size_t i) const { return samples_[i]; }
  std::vector<double>& samples() { return samples_; }
  const std::vector<double>& samples() const { return samples_; }

  // Adds `other` scaled by gain (same length).
  void Mix(const Track& other, double gain);
  // Circular echo: copies delayed by `delaySeconds`, each `feedback` quieter.
  void Echo(double delaySeconds, double feedback, int taps);
  // Removes the mean (a loop stays seamless) and scales the peak to `peak`.
  void Master(double peak);
  // One-pole high-pass for one-shot effects, against DC from sweeps.
  void HighPass(double hz);

 private:
  int rate_;
  bool loop_;
  std::vector<double> samples_;
};

}  // namespace synth
