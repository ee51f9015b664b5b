// Short one-shot effects, 44.1 kHz mono. Each is mastered a few dB under full scale so the
// pool of voices can overlap without clipping.
#include <cmath>

#include "instruments.h"
#include "sounds.h"

namespace synth {
namespace {

constexpr int kRate = 44100;

Track Finish(Track t, double peak) {
  t.HighPass(25.0);
  t.Master(peak);
  return t;
}

}  // namespace

const std::vector<SoundRecipe>& AllSounds() {
  static const std::vector<SoundRecipe> sounds = {
      {"click.wav", RenderClick},
      {"point.wav", RenderPoint},
      {"death.wav", RenderDeath},
      {"miss.wav", RenderMiss},
      {"coin.wav", RenderCoin},
      {"win.wav", RenderWin},
      {"unlock.wav", RenderUnlock},
      {"music_menu.ogg", RenderMenuMusic},
      {"music_game.ogg", RenderGameMusic},
  };
  return sounds;
}

// A soft wooden tick: the tap sound, played with a slightly varied pitch on every tap.
Track RenderClick() {
  Track t(kRate, 0.06, false);
  Pluck(t, 0.0, 1568.0, 0.05, 0.6);
  Pluck(t, 0.0, 784.0, 0.06, 0.5);
  Rng rng(11);
  // A breath of noise for the attack, ramped in so the file does not start on a step.
  for (int i = 0; i < 90; ++i)
    t.Add(i, 0.3 * rng.Bipolar() * (i < 30 ? i / 30.0 : (90 - i) / 60.0));
  return Finish(t, 0.6);
}

// A bell over a pluck an octave down: a scored checkpoint.
Track RenderPoint() {
  Track t(kRate, 0.7, false);
  Bell(t, 0.0, NoteHz(76), 0.65, 0.45);  // E6 shimmer
  Pluck(t, 0.0, NoteHz(64), 0.6, 0.7);   // E5 body
  return Finish(t, 0.7);
}

// A falling, darkening tone with a low thump: the dot dies.
Track RenderDeath() {
  Track t(kRate, 0.8, false);
  Glide(t, 0.0, 440.0, 98.0, 0.75, 0.6);
  Glide(t, 0.0, 330.0, 73.5, 0.75, 0.35);
  Kick(t, 0.0, 0.7);
  return Finish(t, 0.75);
}

// Two low, clashing tones that sag, over a soft thud: a checkpoint missed. Short, so the death
// that follows still reads as its own sound.
Track RenderMiss() {
  Track t(kRate, 0.32, false);
  Glide(t, 0.0, 233.1, 196.0, 0.3, 0.45);  // Bb3 down to G3
  Glide(t, 0.0, 246.9, 207.7, 0.3, 0.35);  // a semitone above it
  Kick(t, 0.0, 0.4);
  return Finish(t, 0.6);
}

// Two quick rising notes: a coin.
Track RenderCoin() {
  Track t(kRate, 0.45, false);
  Pluck(t, 0.0, NoteHz(71), 0.12, 0.6);   // B5
  Pluck(t, 0.07, NoteHz(76), 0.36, 0.7);  // E6
  Bell(t, 0.07, NoteHz(76), 0.3, 0.25);
  return Finish(t, 0.7);
}

// A rising major arpeggio that settles on a soft chord: the level is won.
Track RenderWin() {
  Track t(kRate, 2.2, false);
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    Bell(t, 0.11 * i, NoteHz(notes[i]), 1.2, 0.35);
    Pluck(t, 0.11 * i, NoteHz(notes[i]), 0.8, 0.4);
  }
  for (int n : {60, 64, 67, 72}) Pad(t, 0.3, NoteHz(n), 1.0, 0.25, 0.85, 0.22);
  return Finish(t, 0.8);
}

// A short whoosh into a two-note chime: a level or skin opens.
Track RenderUnlock() {
  Track t(kRate, 1.2, false);
  Rng rng(23);
  Whoosh(t, 0.0, 0.35, 0.9, rng);
  Bell(t, 0.28, NoteHz(79), 0.9, 0.45);  // G6
  Bell(t, 0.36, NoteHz(86), 0.8, 0.35);  // D7
  Pluck(t, 0.28, NoteHz(67), 0.7, 0.35);
  return Finish(t, 0.75);
}

}  // namespace synth
