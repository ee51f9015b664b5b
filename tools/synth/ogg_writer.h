#pragma once
// Writes mono Ogg Vorbis files (the music: a tenth of its WAV size).
// Samples are floats in [-1, 1]; the same samples give the same bytes on every run.
#include <string>
#include <vector>

namespace synth {

// Returns an empty string on success, otherwise a message naming the file and the reason.
std::string WriteOgg(const std::string& path, const std::vector<double>& samples, int rate);

}  // namespace synth
