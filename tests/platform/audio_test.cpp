/*
 * Drives the audio layer end to end through SDL's dummy driver, so clips load and sources play
 * without a sound card. The fixture opens the device, makes a scratch folder and redirects the log
 * into `lines_`, which lets the tests count the messages a failure produces. Tests write a small
 * tone, load it as a clip, attach the clip to a source and then watch `IsPlaying`. TearDown leaves
 * the audio system open, so the test that swaps the driver brings the dummy device back itself.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/log.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit tone written as a WAV file.
void WriteTone(const fs::path& path, double seconds, int rate = 22050) {
  // The fraction is cut off: 0.2 s at 22050 Hz gives 4410 frames, which is 8820 bytes of samples.
  const auto frames = static_cast<uint32_t>(seconds * rate);
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte prefix, so it is the other 36 header bytes plus the
  // samples: 36 + 8820 = 8856 for the 0.2 s tone.
  u32(36 + frames * 2);
  f.write("WAVEfmt ", 8);
  // A 16-byte format block follows: PCM, one channel, the frame rate, bytes per second, 2 bytes
  // per frame and 16 bits per sample. The byte rate is twice the frame rate because a mono frame
  // is 2 bytes.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    // The sine goes through a signed type first: converting a negative double straight to an
    // unsigned type is undefined, while int16 to uint16 keeps the bit pattern.
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000.0 * std::sin(i * 0.05))));
  }
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL looks at this variable when audio is opened, so it has to be set before Init.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::AudioSystem::Init();
    dir_ = fs::temp_directory_path() / ("lumivo_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Installed last, so messages from Init stay out of `lines_`. The lambda holds `this`, which
    // is why TearDown must put the old sink back before the fixture is destroyed.
    previous_ = core::Log::SetSink(
        [this](core::LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    core::Log::SetSink(previous_);
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::vector<std::string> lines_;
  core::Log::Sink previous_;
};

TEST_F(AudioTest, DummyDriverOpensADevice) { EXPECT_TRUE(platform::AudioSystem::HasDevice()); }

TEST_F(AudioTest, MissingOrBrokenFilesGiveSilentClipsAndOneLineNamingThem) {
  const fs::path missing = dir_ / "nope.wav";
  const fs::path broken = dir_ / "broken.wav";
  std::ofstream(broken) << "this is not audio";

  // Both failures must look alike to the caller: a usable clip of length zero and one log line
  // with the path. The lines are cleared per file so the second count starts from zero.
  for (const fs::path& path : {missing, broken}) {
    lines_.clear();
    auto clip = platform::AudioClip::Load(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsSilent());
    EXPECT_EQ(clip->Length(), 0.0f);
    ASSERT_EQ(lines_.size(), 1u) << path;
    EXPECT_NE(lines_[0].find(path.string()), std::string::npos) << lines_[0];

    platform::AudioSource source;
    source.SetClip(clip.get());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
  }
  // TryLoad reports the failure as an error, where Load hands out a silent clip instead.
  EXPECT_FALSE(platform::AudioClip::TryLoad(missing.string()).ok());
}

TEST_F(AudioTest, SourceKeepsVolumeMutePitchAndLoopSettings) {
  platform::AudioSource source;
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
  EXPECT_FALSE(source.mute());

  // Volume is held to 0..1, so -1 becomes 0 and 3 becomes 1. NaN needs its own case because
  // comparisons with it are false, and a plain range check can let it through.
  struct Case {
    float in, volume;
  } volumes[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}};
  for (const Case& c : volumes) {
    source.SetVolume(c.in);
    EXPECT_FLOAT_EQ(source.volume(), c.volume) << c.in;
  }
  source.SetVolume(0.25f);
  source.SetMute(true);
  EXPECT_TRUE(source.mute());
  EXPECT_FLOAT_EQ(source.volume(), 0.25f) << "muting keeps the volume for unmuting";
  source.SetPitch(1.015f);
  EXPECT_FLOAT_EQ(source.pitch(), 1.015f);
  source.SetPitch(0.0f);
  EXPECT_GT(source.pitch(), 0.0f);
  source.SetLoop(true);
  EXPECT_TRUE(source.loop());
}

TEST_F(AudioTest, PlayingLifecycle) {
  WriteTone(dir_ / "tone.wav", 0.2);
  auto clip = platform::AudioClip::Load((dir_ / "tone.wav").string());
  EXPECT_TRUE(lines_.empty());
  ASSERT_FALSE(clip->IsSilent());
  EXPECT_NEAR(clip->Length(), 0.2f, 0.01f);

  platform::AudioSource source;
  EXPECT_FALSE(source.IsPlaying()) << "no clip yet";
  source.SetClip(clip.get());
  source.SetLoop(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  source.SetMute(true);
  EXPECT_TRUE(source.IsPlaying()) << "a muted source plays on silently";
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());

  // Another pitch resamples the clip; a clip change stops the source.
  source.SetPitch(1.5f);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  auto other = platform::AudioClip::Load((dir_ / "tone.wav").string());
  source.SetClip(other.get());
  EXPECT_FALSE(source.IsPlaying());

  // A one-shot ends by itself (the dummy driver consumes sound in real time).
  source.SetLoop(false);
  // At four times the speed the 0.2 s tone lasts about 0.05 s. The deadline makes a source that
  // never ends fail the test instead of hanging it.
  source.SetPitch(4.0f);
  source.Play();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, SourcesPlayIndependentlyForCrossFades) {
  WriteTone(dir_ / "tone.wav", 1.0);
  auto clip = platform::AudioClip::Load((dir_ / "tone.wav").string());
  // Declared after `clip`, so the sources go first even if the test ends early; they were given
  // only a raw pointer to it.
  std::vector<std::unique_ptr<platform::AudioSource>> sources;
  for (int i = 0; i < 24; ++i) {  // more than the mixer's first allocation of channels
    sources.push_back(std::make_unique<platform::AudioSource>());
    sources.back()->SetClip(clip.get());
    sources.back()->SetLoop(true);
    sources.back()->Play();
  }
  for (auto& s : sources) EXPECT_TRUE(s->IsPlaying());
  sources[0]->SetVolume(0.1f);
  sources[0]->Stop();
  EXPECT_FALSE(sources[0]->IsPlaying());
  EXPECT_TRUE(sources[1]->IsPlaying());
  // Destroys the sources while 23 of them are still looping and the clip is still alive.
  sources.clear();
}

TEST_F(AudioTest, WithoutADeviceEverythingIsSilentAndNothingFails) {
  WriteTone(dir_ / "tone.wav", 0.2);
  // SetUp has already opened the dummy device, so it must be closed before another driver can be
  // tried.
  platform::AudioSystem::Shutdown();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Drops anything logged so far, so the single line counted below comes from the failing Init.
  lines_.clear();
  EXPECT_FALSE(platform::AudioSystem::Init());
  EXPECT_EQ(lines_.size(), 1u);
  EXPECT_FALSE(platform::AudioSystem::HasDevice());
  auto clip = platform::AudioClip::Load((dir_ / "tone.wav").string());
  {
    EXPECT_FALSE(clip->IsSilent()) << "the file is there; it only lacks a device";
    platform::AudioSource source;
    source.SetClip(clip.get());
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
  }
  platform::AudioSystem::Shutdown();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(platform::AudioSystem::Init());

  // A clip loaded before the device opened is decoded when it is first played.
  platform::AudioSource source;
  source.SetClip(clip.get());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
