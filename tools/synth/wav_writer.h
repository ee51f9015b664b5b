#pragma once
// Writes 16-bit PCM WAV files; samples are floats in [-1, 1].
#include <string>
#include <vector>

namespace synth {

// Returns an empty string on success, otherwise a message naming the file and the reason.
std::string WriteWav(const std::string& path, const std::vector<double>& samples, int rate);

}  // namespace synth
