#pragma once
// Sound output: the device, clips and sources. Everything keeps working without a device (no
// sound card, the dummy driver, a server without audio): clips are silent and sources never
// report playing, so the game's logic does not depend on sound.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/result.h"

struct Mix_Chunk;

namespace platform {

class AudioSystem {
 public:
  // Opens the output once (the SDL_AUDIODRIVER environment variable picks the driver). Returns
  // whether a device is open; a failure is logged once and leaves the game silent.
  static bool Init();
  // Stops every source and closes the device; Init may open it again.
  static void Shutdown();
  static bool HasDevice();
  // Holds every sound where it is (the app in the background, the window without focus) and
  // lets it go on from there; sources keep reporting playing while held.
  static void SetPaused(bool paused);
  static bool IsPaused();
};

// Sound data loaded from a WAV or OGG file. A clip must outlive the sources that play it.
class AudioClip {
 public:
  // Never fails: a missing or unreadable file logs one line naming it and gives a silent clip.
  static std::unique_ptr<AudioClip> Load(const std::string& path);
  // The same, with the failure handed back instead of logged.
  static core::Result<std::unique_ptr<AudioClip>> TryLoad(const std::string& path);
  static std::unique_ptr<AudioClip> Silent(std::string name);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // True when the clip has no sound data (it plays as silence).
  bool IsSilent() const;
  // Length in seconds at pitch 1; 0 while no device has decoded it.
  float Length() const;

 private:
  friend class AudioSource;
  explicit AudioClip(std::string name) : name_(std::move(name)) {}
  // The decoded sound resampled for `pitch` (cached per pitch step); nullptr when silent.
  Mix_Chunk* ChunkAtPitch(float pitch) const;
  Mix_Chunk* Decoded() const;
  void FreeChunks() const;

  bool ReadFile() const;

  std::string name_;
  bool streamed_ = false;  // Ogg: streamed as it plays (music) when the stream is free
  std::string path_;       // read when first decoded
  mutable std::vector<unsigned char> file_;  // the file's bytes while decoding
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable std::map<int, Mix_Chunk*> pitched_;
  mutable bool decodeFailed_ = false;
  mutable int generation_ = 0;
};

// Plays one clip at a time on its own mixer channel, so any number of sources can sound and
// fade independently (music cross-fades use two). An Ogg clip is streamed instead while no
// other source streams (SDL_mixer streams one at a time); otherwise it is decoded whole.
class AudioSource {
 public:
  AudioSource() = default;
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Changing the clip stops what the source is playing.
  void SetClip(const AudioClip* clip);
  const AudioClip* clip() const { return clip_; }
  // 0..1, applied at once to a playing sound (fades rely on it).
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // A muted source keeps playing silently, so unmuting resumes where the sound is.
  void SetMute(bool mute);
  bool mute() const { return mute_; }
  // Playback speed and pitch together, applied at the next Play.
  void SetPitch(float pitch);
  float pitch() const { return pitch_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  // Starts the clip from its beginning, cutting off what the source played.
  void Play();
  void Stop();
  bool IsPlaying() const;

 private:
  bool HasChannel() const;
  bool OwnsMusic() const;
  void ApplyVolume() const;

  const AudioClip* clip_ = nullptr;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool loop_ = false;
  int channel_ = -1;
  int generation_ = 0;
};

}  // namespace platform
