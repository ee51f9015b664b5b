#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/log.h"
#include "platform/lazy/runtime_libraries.h"

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFirstChannelCount = 16;
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.0f;
// Pitches are cached in steps of 1/1000: the tap sound's small random spread stays a few dozen
// short chunks at most.
constexpr float kPitchStep = 1000.0f;

struct Device {
  bool tried = false;
  bool open = false;
  bool ownsSubsystem = false;
  bool paused = false;
  int generation = 0;  // grows on every open, so chunks and channels of a closed device are dropped
  std::vector<bool> channelUsed;
  // The one streamed clip playing (SDL_mixer streams one music at a time) and its source.
  Mix_Music* music = nullptr;
  const void* musicOwner = nullptr;
};

Device& Dev() {
  static Device device;
  return device;
}

void StopMusic() {
  Device& d = Dev();
  if (d.music != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(d.music);
  }
  d.music = nullptr;
  d.musicOwner = nullptr;
}

int AcquireChannel() {
  Device& d = Dev();
  for (size_t i = 0; i < d.channelUsed.size(); ++i) {
    if (!d.channelUsed[i]) {
      d.channelUsed[i] = true;
      return static_cast<int>(i);
    }
  }
  const size_t index = d.channelUsed.size();
  d.channelUsed.resize(std::max<size_t>(index * 2, kFirstChannelCount), false);
  Mix_AllocateChannels(static_cast<int>(d.channelUsed.size()));
  d.channelUsed[index] = true;
  return static_cast<int>(index);
}

void ReleaseChannel(int channel) {
  Device& d = Dev();
  if (channel < 0 || static_cast<size_t>(channel) >= d.channelUsed.size()) return;
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MIX_MAX_VOLUME);
  d.channelUsed[static_cast<size_t>(channel)] = false;
}

// A chunk that Mix_FreeChunk releases completely (buffer and header).
Mix_Chunk* NewChunk(Uint32 bytes) {
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (chunk == nullptr) return nullptr;
  chunk->abuf = static_cast<Uint8*>(SDL_malloc(bytes == 0 ? 1 : bytes));
  if (chunk->abuf == nullptr) {
    SDL_free(chunk);
    return nullptr;
  }
  chunk->allocated = 1;
  chunk->alen = bytes;
  chunk->volume = MIX_MAX_VOLUME;
  return chunk;
}

// Linear-interpolation resampling of interleaved 16-bit frames: pitch 2 plays twice as fast
// and an octave up, as a tape would.
Mix_Chunk* Resample(const Mix_Chunk& source, float pitch, int channels) {
  const auto* in = reinterpret_cast<const Sint16*>(source.abuf);
  const size_t inFrames = source.alen / (sizeof(Sint16) * static_cast<size_t>(channels));
  const auto outFrames = static_cast<size_t>(static_cast<double>(inFrames) / pitch);
  Mix_Chunk* out =
      NewChunk(static_cast<Uint32>(outFrames * sizeof(Sint16) * static_cast<size_t>(channels)));
  if (out == nullptr) return nullptr;
  auto* dst = reinterpret_cast<Sint16*>(out->abuf);
  for (size_t j = 0; j < outFrames; ++j) {
    const double pos = static_cast<double>(j) * pitch;
    const auto i0 = static_cast<size_t>(pos);
    const size_t i1 = std::min(i0 + 1, inFrames - 1);
    const double frac = pos - static_cast<double>(i0);
    for (int c = 0; c < channels; ++c) {
      const double a = in[i0 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      const double b = in[i1 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      dst[j * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<Sint16>(std::lround(a + (b - a) * frac));
    }
  }
  return out;
}

}  // namespace

// ---- AudioSystem ----

bool AudioSystem::Init() {
  Device& d = Dev();
  if (d.tried) return d.open;
  d.tried = true;
  // The mixer (and its decoders) is loaded here, only when sound is wanted.
  if (!RuntimeLibraries::SdlMixer().Available()) {
    core::Log::Warning("Audio off: " + RuntimeLibraries::SdlMixer().Problem());
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    core::Log::Warning(std::string("Audio off: no audio driver (") + SDL_GetError() + ")");
    return false;
  }
  d.ownsSubsystem = true;
  Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; without OGG support only OGG clips stay silent
  // No format changes allowed: SDL converts for the hardware, and our chunks stay 16-bit
  // stereo at 44.1 kHz, which the pitch resampler relies on.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
    core::Log::Warning(std::string("Audio off: no audio device (") + Mix_GetError() + ")");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.ownsSubsystem = false;
    return false;
  }
  d.open = true;
  ++d.generation;
  d.channelUsed.assign(kFirstChannelCount, false);
  Mix_AllocateChannels(kFirstChannelCount);
  return true;
}

void AudioSystem::Shutdown() {
  Device& d = Dev();
  if (d.open) {
    StopMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (d.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  const int generation = d.generation + 1;
  d = Device{};
  d.generation = generation;
}

bool AudioSystem::HasDevice() { return Dev().open; }

void AudioSystem::SetPaused(bool paused) {
  Device& d = Dev();
  if (d.paused == paused) return;
  d.paused = paused;
  if (!d.open) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

bool AudioSystem::IsPaused() { return Dev().paused; }

// ---- AudioClip ----

// Only the first bytes are read here: a clip is read whole and decoded when it is first played
// (and not at all while no device is open), so start-up pays for no sound it does not use.
core::Result<std::unique_ptr<AudioClip>> AudioClip::TryLoad(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return core::Fail(path + ": audio clip not found or not readable");
  char magic[12] = {};
  file.read(magic, sizeof magic);
  const std::streamsize got = file.gcount();
  if (got == 0) return core::Fail(path + ": audio clip is empty");
  const bool wav =
      got >= 12 && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0;
  const bool ogg = got >= 4 && std::memcmp(magic, "OggS", 4) == 0;
  if (!wav && !ogg) return core::Fail(path + ": not a playable WAV or OGG file (unknown format)");
  std::unique_ptr<AudioClip> clip(new AudioClip(path));
  clip->path_ = path;
  clip->streamed_ = ogg;
  return clip;
}

bool AudioClip::ReadFile() const {
  if (!file_.empty()) return true;
  std::ifstream file(path_, std::ios::binary);
  if (file) file_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file_.empty()) {
    core::Log::Warning(path_ + ": audio clip no longer readable; playing silence instead");
    return false;
  }
  return true;
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  auto result = TryLoad(path);
  if (result.ok()) return std::move(result.value());
  core::Log::Warning(result.error() + "; playing silence instead");
  return Silent(path);
}

std::unique_ptr<AudioClip> AudioClip::Silent(std::string name) {
  std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name)));
  clip->decodeFailed_ = true;
  return clip;
}

AudioClip::~AudioClip() { FreeChunks(); }

bool AudioClip::IsSilent() const {
  if (decodeFailed_) return true;
  if (streamed_) return !AudioSystem::HasDevice() || !ReadFile();
  if (AudioSystem::HasDevice()) return Decoded() == nullptr;
  return path_.empty() && file_.empty();
}

float AudioClip::Length() const {
  const Mix_Chunk* chunk = AudioSystem::HasDevice() ? Decoded() : nullptr;
  if (chunk == nullptr) return 0.0f;
  return static_cast<float>(chunk->alen) / static_cast<float>(kRate * kChannels * sizeof(Sint16));
}

void AudioClip::FreeChunks() const {
  // Mix_FreeChunk halts any channel still playing the chunk, so no source reads freed memory.
  for (auto& [step, chunk] : pitched_) Mix_FreeChunk(chunk);
  pitched_.clear();
  if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

Mix_Chunk* AudioClip::Decoded() const {
  if (decodeFailed_ || !AudioSystem::HasDevice()) return nullptr;
  if (generation_ != Dev().generation) {
    FreeChunks();
    generation_ = Dev().generation;
  }
  if (chunk_ == nullptr) {
    if (!ReadFile()) {
      decodeFailed_ = true;
      return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size()));
    chunk_ = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk_ == nullptr) {
      core::Log::Warning(path_ + ": not a playable WAV or OGG file (" + Mix_GetError() +
                         "); playing silence instead");
      decodeFailed_ = true;
    }
    // The decoded sound is what plays; the file bytes are read again after a device change.
    std::vector<unsigned char>().swap(file_);
  }
  return chunk_;
}

Mix_Chunk* AudioClip::ChunkAtPitch(float pitch) const {
  Mix_Chunk* base = Decoded();
  if (base == nullptr) return nullptr;
  const int step =
      static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * kPitchStep));
  if (step == static_cast<int>(kPitchStep)) return base;
  auto found = pitched_.find(step);
  if (found != pitched_.end()) return found->second;
  Mix_Chunk* resampled = Resample(*base, static_cast<float>(step) / kPitchStep, kChannels);
  if (resampled == nullptr) return base;
  pitched_.emplace(step, resampled);
  return resampled;
}

// ---- AudioSource ----

AudioSource::~AudioSource() {
  if (OwnsMusic()) StopMusic();
  if (HasChannel()) ReleaseChannel(channel_);
}

bool AudioSource::HasChannel() const {
  return channel_ >= 0 && generation_ == Dev().generation && AudioSystem::HasDevice();
}

bool AudioSource::OwnsMusic() const { return AudioSystem::HasDevice() && Dev().musicOwner == this; }

void AudioSource::ApplyVolume() const {
  const int volume = mute_ ? 0 : static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME));
  if (OwnsMusic()) Mix_VolumeMusic(volume);
  if (!HasChannel()) return;
  Mix_Volume(channel_, volume);
}

void AudioSource::SetClip(const AudioClip* clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::Play() {
  Stop();
  if (clip_ == nullptr || !AudioSystem::HasDevice()) return;
  const bool streamFree =
      Dev().musicOwner == nullptr || Dev().musicOwner == this || Mix_PlayingMusic() == 0;
  if (clip_->streamed_ && streamFree) {
    // Music streams from the file's bytes as it plays: nothing is decoded ahead. (One clip
    // streams at a time; a second source playing an Ogg clip meanwhile decodes it whole.)
    if (!clip_->ReadFile()) return;
    StopMusic();
    SDL_RWops* rw = SDL_RWFromConstMem(clip_->file_.data(), static_cast<int>(clip_->file_.size()));
    Mix_Music* music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (music == nullptr) {
      core::Log::Warning(clip_->path_ + ": not a playable OGG file (" + Mix_GetError() +
                         "); playing silence instead");
      clip_->decodeFailed_ = true;
      return;
    }
    Dev().music = music;
    Dev().musicOwner = this;
    ApplyVolume();
    Mix_PlayMusic(music, loop_ ? -1 : 1);
    return;
  }
  Mix_Chunk* chunk = clip_->ChunkAtPitch(pitch_);
  if (chunk == nullptr) return;
  if (!HasChannel()) {
    channel_ = AcquireChannel();
    generation_ = Dev().generation;
  }
  ApplyVolume();
  Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0);
  if (Dev().paused) Mix_Pause(channel_);  // started while held: waits with the rest
}

void AudioSource::Stop() {
  if (OwnsMusic()) StopMusic();
  if (HasChannel()) Mix_HaltChannel(channel_);
}

bool AudioSource::IsPlaying() const {
  if (OwnsMusic()) return Mix_PlayingMusic() != 0;
  return HasChannel() && Mix_Playing(channel_) != 0;
}

}  // namespace platform
