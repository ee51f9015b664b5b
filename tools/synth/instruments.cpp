/*
 * Renders each voice sample by sample: a voice turns its start and length into frame counts,
 * multiplies oscillators or noise by an envelope, and sums the result through Track::Add, which
 * decides what happens to frames outside the buffer. Nothing is normalised here, so overlapping
 * voices simply add up. Hat and Whoosh also advance the caller's Rng, so the order of calls that
 * share one changes the noise.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

long long Index(const Track& t, double seconds) { return std::llround(seconds * t.rate()); }
long long Frames(const Track& t, double seconds) { return std::llround(seconds * t.rate()); }

// Short linear ramps at both ends keep every voice free of clicks.
double Edges(double time, double length, double attack, double tail) {
  double g = 1.0;
  if (time < attack) g = time / attack;
  // The lower ramp wins, so a voice shorter than attack plus tail peaks below 1 instead of
  // jumping. Length 0.05 with tail 0.02 gives 0.5 at time 0.04.
  if (time > length - tail) g = std::min(g, std::max(0.0, (length - time) / tail));
  return g;
}

}  // namespace

void Pluck(Track& t, double start, double hz, double length, double amp) {
  const long long s0 = Index(t, start);
  const long long n = Frames(t, length);
  // Stays under half the sample rate, above which a partial would fold back as a false tone. At
  // 22050 Hz the limit is 9922.5, so a 2000 Hz note gets four partials.
  const double nyquist = t.rate() * 0.45;
  for (long long i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / t.rate();
    double v = 0.0;
    for (int h = 1; h <= 6 && h * hz < nyquist; ++h) {
      // Scaled by length, so short and long notes fade alike: the first harmonic ends near 0.014
      // of its start, the sixth far lower.
      const double decay = std::exp(-time * (2.5 + 1.8 * h) / length);
      v += std::sin(2.0 * kPi * hz * h * time) * decay / std::pow(h, 1.6);
    }
    t.Add(s0 + i, amp * v * Edges(time, length, 0.003, 0.02));
  }
}

void Bell(Track& t, double start, double hz, double length, double amp) {
  const long long s0 = Index(t, start);
  const long long n = Frames(t, length);
  for (long long i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / t.rate();
    // The brightness fades in real seconds, from 2.2 to about 0.11 after half a second, while the
    // loudness decay stretches with the note.
    const double index = 2.2 * std::exp(-time * 6.0);
    const double mod = std::sin(2.0 * kPi * hz * 3.5 * time);
    const double v = std::sin(2.0 * kPi * hz * time + index * mod) * std::exp(-time * 4.0 / length);
    t.Add(s0 + i, amp * v * Edges(time, length, 0.002, 0.03));
  }
}

void Pad(Track& t, double start, double hz, double hold, double attack, double release,
         double amp) {
  const long long s0 = Index(t, start);
  const double length = hold + release;
  const long long n = Frames(t, length);
  const double detune[2] = {std::pow(2.0, -4.0 / 1200.0), std::pow(2.0, 4.0 / 1200.0)};
  for (long long i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / t.rate();
    double env = std::min(1.0, time / attack);
    // Multiplying lets a release begin before the attack is done without a jump.
    if (time > hold) env *= std::max(0.0, 1.0 - (time - hold) / release);
    env = env * env * (3.0 - 2.0 * env);  // smoothstep: no corners in the swell
    double v = 0.0;
    for (double d : detune) {
      for (int h = 1; h <= 5; ++h) v += std::sin(2.0 * kPi * hz * d * h * time + h) / (h * h);
    }
    t.Add(s0 + i, amp * 0.5 * v * env);
  }
}

void Bass(Track& t, double start, double hz, double length, double amp) {
  const long long s0 = Index(t, start);
  const long long n = Frames(t, length);
  for (long long i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / t.rate();
    const double body = 0.6 + 0.4 * std::exp(-time * 8.0);
    const double v = std::sin(2.0 * kPi * hz * time) + 0.25 * std::sin(4.0 * kPi * hz * time);
    t.Add(s0 + i, amp * v * body * Edges(time, length, 0.006, 0.06));
  }
}

void Kick(Track& t, double start, double amp) {
  const long long s0 = Index(t, start);
  const double length = 0.28;
  const long long n = Frames(t, length);
  double phase = 0.0;
  for (long long i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / t.rate();
    const double hz = 45.0 + 75.0 * std::exp(-time * 30.0);
    // Phase is summed step by step because the pitch moves; hz * time would apply each new pitch
    // to the whole past and bend the sweep.
    phase += 2.0 * kPi * hz / t.rate();
    t.Add(s0 + i,
          amp * std::sin(phase) * std::exp(-time * 14.0) * Edges(time, length, 0.002, 0.03));
  }
}

void Hat(Track& t, double start, double amp, Rng& rng) {
  const long long s0 = Index(t, start);
  const double length = 0.06;
  const long long n = Frames(t, length);
  double prev = 0.0;
  for (long long i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / t.rate();
    // One draw per frame, 1323 per hat at 22050 Hz, so adding a hat shifts the noise of later ones
    // sharing rng.
    const double noise = rng.Bipolar();
    const double high = noise - prev;  // first difference: keeps the hiss, drops the rumble
    prev = noise;
    t.Add(s0 + i, amp * 0.5 * high * std::exp(-time * 70.0) * Edges(time, length, 0.001, 0.01));
  }
}

void Glide(Track& t, double start, double fromHz, double toHz, double length, double amp) {
  const long long s0 = Index(t, start);
  const long long n = Frames(t, length);
  double phase = 0.0;
  for (long long i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / t.rate();
    // Equal times give equal ratios: 440 to 98 Hz passes about 208 halfway. Both pitches must be
    // above zero.
    const double hz = fromHz * std::pow(toHz / fromHz, time / length);
    phase += 2.0 * kPi * hz / t.rate();
    const double v = std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase);
    t.Add(s0 + i, amp * v * std::exp(-time * 2.5 / length) * Edges(time, length, 0.004, 0.05));
  }
}

void Whoosh(Track& t, double start, double length, double amp, Rng& rng) {
  const long long s0 = Index(t, start);
  const long long n = Frames(t, length);
  double low = 0.0;
  for (long long i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / t.rate();
    const double x = time / length;
    const double cut = 0.02 + 0.3 * x;  // the low-pass opens as it rises
    low += cut * (rng.Bipolar() - low);
    // Zero at both ends, so this voice needs no Edges.
    const double env = std::sin(kPi * x);
    t.Add(s0 + i, amp * low * env * env);
  }
}

}  // namespace synth
