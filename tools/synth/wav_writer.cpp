/*
 * Builds a complete mono WAV image in memory, header first and samples after, then writes it to
 * disk in one call. All header sizes are worked out from the sample count up front, so nothing is
 * patched later. The two helpers emit integers low byte first, as RIFF wants, whatever the byte
 * order of the host.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {
namespace {

void PutU32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::vector<char>& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string WriteWav(const std::string& path, const std::vector<double>& samples, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // This size leaves out its own field and the tag before it: 3 samples give 6 data bytes and 42
  // here.
  PutU32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<uint32_t>(rate));
  PutU32(out, static_cast<uint32_t>(rate) * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutU32(out, dataBytes);
  for (double s : samples) {
    const double clamped = std::clamp(s, -1.0, 1.0);
    // The factor 32767 keeps +1.0 inside int16_t; -1.0 becomes -32767.
    const auto v = static_cast<int16_t>(std::lround(clamped * 32767.0));
    PutU16(out, static_cast<uint16_t>(v));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return path + ": cannot open for writing";
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) return path + ": write failed";
  return {};
}

}  // namespace synth
