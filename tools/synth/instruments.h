#pragma once
// The voices every sound is made of. Times are in seconds from the track's start; each voice
// adds itself into the track with its own envelope, so voices overlap freely.
#include "track.h"

namespace synth {

// Soft plucked string: harmonics that die away faster the higher they are.
void Pluck(Track& t, double start, double hz, double length, double amp);
// Two-operator FM bell with a bright strike that mellows.
void Bell(Track& t, double start, double hz, double length, double amp);
// Warm pad: two slightly detuned voices of soft harmonics, slow attack and release.
void Pad(Track& t, double start, double hz, double hold, double attack, double release, double amp);
// Round bass: sine with a little second harmonic.
void Bass(Track& t, double start, double hz, double length, double amp);
// Soft kick: a fast downward sine sweep.
void Kick(Track& t, double start, double amp);
// Closed hat: short high-passed noise.
void Hat(Track& t, double start, double amp, Rng& rng);
// Sine whose pitch glides exponentially from `fromHz` to `toHz`.
void Glide(Track& t, double start, double fromHz, double toHz, double length, double amp);
// Band of noise rising in brightness (a whoosh).
void Whoosh(Track& t, double start, double length, double amp, Rng& rng);

}  // namespace synth
