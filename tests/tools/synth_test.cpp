// Checks the sounds the build synthesised: format, level, DC, clean edges, gapless music loops,
// and that the synthesiser gives the same bytes on every run.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both paths lie in the build tree, so the sounds and the tool must be built before these tests
// run.
const fs::path kSounds = fs::path(LUMIVO_BINARY_DIR) / "assets" / "sounds";
const fs::path kSynth = fs::path(LUMIVO_BINARY_DIR) / "tools" / "lumivo_synth";

// A file that cannot be opened gives an empty vector, not an error, so callers have to check for
// emptiness themselves.
std::vector<char> ReadBytes(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Little-endian read, from the highest byte down: 44 AC 00 00 becomes 0x0000AC44, 44100. There is
// no bounds check; Parse calls it only once 44 bytes are known to exist.
uint32_t U32(const std::vector<char>& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

struct Wav {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::vector<int16_t> samples;
};

// Our own writer's layout: a 44-byte header, then the samples.
Wav Parse(const std::vector<char>& b) {
  Wav w;
  // A rejected header returns the default Wav, whose 0 bits fail the first format assertion in the
  // test.
  if (b.size() < 44 || std::string(b.data(), 4) != "RIFF" ||
      std::string(b.data() + 8, 8) != "WAVEfmt ") {
    return w;
  }
  // Channels and bits are 16-bit fields, so the mask drops the two bytes of the next field that
  // U32 also reads.
  w.channels = static_cast<int>(U32(b, 22) & 0xFFFF);
  w.rate = static_cast<int>(U32(b, 24));
  w.bits = static_cast<int>(U32(b, 34) & 0xFFFF);
  // Clamped to what the file really holds, so a header that claims more data cannot send the loop
  // past the end.
  const size_t bytes = std::min<size_t>(U32(b, 40), b.size() - 44);
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    const auto lo = static_cast<unsigned char>(b[44 + i]);
    const auto hi = static_cast<unsigned char>(b[45 + i]);
    w.samples.push_back(static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8))));
  }
  return w;
}

// Music and long sounds: decoded back to 16-bit samples with libvorbisfile.
Wav ParseOgg(const fs::path& path) {
  Wav w;
  OggVorbis_File vf;
  // As in Parse, failure is reported by leaving bits at 0.
  if (ov_fopen(path.string().c_str(), &vf) != 0) return w;
  const vorbis_info* info = ov_info(&vf, -1);
  w.rate = static_cast<int>(info->rate);
  w.channels = info->channels;
  w.bits = 16;
  char buffer[8192];
  int section = 0;
  for (;;) {
    // Asks for little-endian, 2-byte, signed samples. One call may fill only part of the buffer,
    // hence the loop; 0 means the end and a negative value an error, and both stop it.
    const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n <= 0) break;
    for (long i = 0; i + 1 < n; i += 2)
      w.samples.push_back(static_cast<int16_t>(
          static_cast<uint16_t>(static_cast<unsigned char>(buffer[i]) |
                                (static_cast<unsigned char>(buffer[i + 1]) << 8))));
  }
  ov_clear(&vf);
  return w;
}

struct SoundCase {
  const char* file;
  bool music;
};

// GoogleTest finds this by its name and argument type, and prints the file name for a failing case
// instead of raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.file; }

class SynthSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SynthSoundTest, IsCleanAndWithinLevel) {
  const SoundCase c = GetParam();
  const fs::path path = kSounds / c.file;
  ASSERT_TRUE(fs::exists(path)) << path << " was not synthesised";
  const Wav w = path.extension() == ".ogg" ? ParseOgg(path) : Parse(ReadBytes(path));
  ASSERT_EQ(w.bits, 16) << c.file;
  ASSERT_EQ(w.channels, 1) << c.file;
  EXPECT_EQ(w.rate, c.music ? 22050 : 44100) << c.file;
  // Must be fatal: the mean below divides by the size, and front() and back() need an element.
  ASSERT_FALSE(w.samples.empty());

  int peak = 0;
  double sum = 0.0;
  for (int16_t s : w.samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    sum += s;
  }
  EXPECT_LT(peak, 32000) << c.file << " reaches full scale";
  EXPECT_GT(peak, 8000) << c.file << " is too quiet";
  // The mean sample is the DC offset; 30 is about 0.1% of the 16-bit range's 32768.
  EXPECT_LT(std::abs(sum / static_cast<double>(w.samples.size())), 30.0) << c.file << " has DC";

  const double seconds = static_cast<double>(w.samples.size()) / w.rate;
  if (c.music) {
    EXPECT_GE(seconds, 30.0) << c.file;
    EXPECT_LE(seconds, 60.0) << c.file;
    // The seam from the last sample back to the first is no bigger a step than the music
    // takes anywhere else.
    std::vector<int> steps;
    for (size_t i = 1; i < w.samples.size(); ++i)
      steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
    // Puts the 99th percentile in place without a full sort: of 1000 steps, index 990. The lookup
    // below must use the same index, since other positions stay unordered.
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100),
                     steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), p99)
        << c.file << " clicks at the loop point";
  } else {
    EXPECT_LT(seconds, 3.0) << c.file;
    EXPECT_LT(std::abs(w.samples.front()), 200) << c.file << " starts on a step";
    EXPECT_LT(std::abs(w.samples.back()), 200) << c.file << " ends on a step";
  }
}

// Test names come from the file stem, because a dot is not allowed in them; two files must
// therefore not share a stem.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SynthSoundTest,
    ::testing::Values(SoundCase{"click.wav", false}, SoundCase{"point.wav", false},
                      SoundCase{"death.wav", false}, SoundCase{"miss.wav", false},
                      SoundCase{"coin.wav", false}, SoundCase{"win.wav", false},
                      SoundCase{"unlock.wav", false}, SoundCase{"music_menu.ogg", true},
                      SoundCase{"music_game.ogg", true}),
    [](const auto& info) { return fs::path(info.param.file).stem().string(); });

TEST(SynthTool, GivesTheSameBytesOnEveryRun) {
  ASSERT_TRUE(fs::exists(kSynth)) << kSynth;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path base = fs::temp_directory_path() / ("lumivo_synth_" + std::to_string(::getpid()));
  const std::vector<std::string> files = {"click.wav", "coin.wav", "win.wav"};
  for (const char* run : {"a", "b"}) {
    std::string command = kSynth.string() + " " + (base / run).string();
    for (const std::string& f : files) command += " " + f;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  for (const std::string& f : files) {
    const std::vector<char> a = ReadBytes(base / "a" / f);
    // Two missing files would both read as empty and compare equal, so emptiness is checked first.
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_EQ(a, ReadBytes(base / "b" / f)) << f << " differs between runs";
    EXPECT_EQ(a, ReadBytes(kSounds / f)) << f << " differs from the build's copy";
  }
  EXPECT_FALSE(fs::exists(base / "a" / "music_game.ogg")) << "only the named files are rendered";
  // An unknown sound name must give a non-zero exit status; the expected error text is discarded.
  EXPECT_NE(
      std::system(
          (kSynth.string() + " " + (base / "c").string() + " nothing.wav 2>/dev/null").c_str()),
      0);
  fs::remove_all(base);
}

}  // namespace
