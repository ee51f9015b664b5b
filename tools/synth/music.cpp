// The two looping music tracks, 22.05 kHz mono. Every bar is a whole number of samples and
// every voice is written into a looping track, so the end of the file runs straight into its
// start: note tails, pad releases and echoes of the last bar sound under the first.
#include <vector>

#include "instruments.h"
#include "sounds.h"

namespace synth {
namespace {

constexpr int kRate = 22050;

struct Song {
  double bpm;
  int bars;
  std::vector<std::vector<int>> chords;  // one per bar, cycling; the first note is the root
  std::vector<int> arp;                  // eighth notes: index into the chord, -1 rests
  bool bellArp;
  bool drums;
  uint64_t seed;
};

Track Render(const Song& song) {
  const double beat = 60.0 / song.bpm;
  const double bar = 4.0 * beat;
  const auto barFrames = static_cast<size_t>(bar * kRate + 0.5);
  const size_t frames = barFrames * static_cast<size_t>(song.bars);
  Track pad(kRate, frames, true);
  Track arp(kRate, frames, true);
  Track bass(kRate, frames, true);
  Track drums(kRate, frames, true);
  Rng rng(song.seed);

  for (int b = 0; b < song.bars; ++b) {
    const double t0 = static_cast<double>(barFrames * static_cast<size_t>(b)) / kRate;
    const std::vector<int>& chord = song.chords[static_cast<size_t>(b) % song.chords.size()];
    for (int note : chord) Pad(pad, t0, NoteHz(note), bar * 0.92, bar * 0.35, bar * 0.55, 0.16);

    const int root = chord.front() - 12;
    if (song.drums) {
      // Driving eighths for the level songs, with a lift into the next chord.
      for (int e = 0; e < 8; ++e) {
        const int note = (e == 7) ? root + 7 : (e % 4 == 3 ? root + 12 : root);
        Bass(bass, t0 + e * beat * 0.5, NoteHz(note), beat * 0.45, e % 2 == 0 ? 0.55 : 0.4);
      }
    } else {
      Bass(bass, t0, NoteHz(root), beat * 1.9, 0.5);
      Bass(bass, t0 + 2.0 * beat, NoteHz(root + 7), beat * 1.9, 0.4);
    }

    for (size_t e = 0; e < song.arp.size(); ++e) {
      const int pick = song.arp[e];
      if (pick < 0) continue;
      const int note = chord[static_cast<size_t>(pick) % chord.size()] + 12 + (pick >= 4 ? 12 : 0);
      const double start = t0 + static_cast<double>(e) * beat * 0.5;
      const double accent = (e % 4 == 0) ? 1.0 : 0.75;
      if (song.bellArp) {
        Bell(arp, start, NoteHz(note), beat * 1.5, 0.22 * accent);
      } else {
        Pluck(arp, start, NoteHz(note), beat * 0.9, 0.32 * accent);
      }
    }
    // Every second half of the loop an extra high voice answers on the downbeat.
    if (b >= song.bars / 2) Bell(arp, t0, NoteHz(chord.back() + 24), bar * 0.8, 0.12);

    if (song.drums) {
      for (int q = 0; q < 4; ++q) {
        if (q % 2 == 0) Kick(drums, t0 + q * beat, 0.8);
        Hat(drums, t0 + q * beat + beat * 0.5, 0.35, rng);
        if (b % 4 == 3 && q == 3) Hat(drums, t0 + q * beat + beat * 0.75, 0.25, rng);
      }
      if (b % 2 == 1) Kick(drums, t0 + 3.5 * beat, 0.5);
    } else {
      // The menu only keeps a quiet pulse of hats on the off-beats.
      for (int q = 0; q < 4; ++q) Hat(drums, t0 + q * beat + beat * 0.5, 0.12, rng);
    }
  }

  arp.Echo(beat * 0.75, 0.35, 4);
  Track mix(kRate, frames, true);
  mix.Mix(pad, 1.0);
  mix.Mix(arp, 0.9);
  mix.Mix(bass, 0.7);
  mix.Mix(drums, 0.6);
  mix.Master(0.8);
  return mix;
}

}  // namespace

// Calm and open: Cmaj7 - Am7 - Fmaj7 - G6 at 80 beats a minute, 12 bars (36 s).
Track RenderMenuMusic() {
  const Song song{80.0,
                  12,
                  {{48, 55, 59, 64}, {45, 52, 55, 60}, {41, 48, 52, 57}, {43, 50, 52, 59}},
                  {0, 2, 3, 1, 2, 3, -1, 4},
                  true,
                  false,
                  7};
  return Render(song);
}

// Brighter and moving: Am - F - C - G at 112 beats a minute, 16 bars (about 34 s).
Track RenderGameMusic() {
  const Song song{112.0,
                  16,
                  {{45, 52, 57, 60}, {41, 48, 53, 57}, {48, 52, 55, 60}, {43, 50, 55, 59}},
                  {0, 2, 1, 3, 2, 1, 3, 4},
                  false,
                  true,
                  13};
  return Render(song);
}

}  // namespace synth
