// SDL_mixer's entry points (and the decoders behind it), loaded when the audio device opens.
#include <SDL_mixer.h>

#include "platform/lazy/lazy_call.h"
#include "platform/lazy/runtime_libraries.h"

// Ties the entries below to the SdlMixer() library. The parameter list and the argument list stay
// in parentheses, so that each counts as one macro argument whatever commas it holds, and the
// arguments must follow the order of the parameters.
#define MIX_CALL(ret, name, params, args) \
  LUMIVO_LAZY_CALL(::platform::RuntimeLibraries::SdlMixer(), ret, name, params, args)

extern "C" {

// SDL_mixer answers here with a mask of the decoders that are ready, not with a status. A -1 would
// read as every flag set, so the failure value used for Mix_OpenAudioDevice does not fit this
// entry.
MIX_CALL(int, Mix_Init, (int flags), (flags))
MIX_CALL(void, Mix_Quit, (void), ())
// Without the library no device opens, and the game stays silent.
LUMIVO_LAZY_CALL_OR(::platform::RuntimeLibraries::SdlMixer(), int, Mix_OpenAudioDevice,
                    (int frequency, Uint16 format, int channels, int chunksize, const char* device,
                     int allowed_changes),
                    (frequency, format, channels, chunksize, device, allowed_changes), -1)
MIX_CALL(void, Mix_CloseAudio, (void), ())
MIX_CALL(int, Mix_AllocateChannels, (int numchans), (numchans))
MIX_CALL(Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * src, int freesrc), (src, freesrc))
MIX_CALL(Mix_Music*, Mix_LoadMUS_RW, (SDL_RWops * src, int freesrc), (src, freesrc))
MIX_CALL(void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
MIX_CALL(void, Mix_FreeMusic, (Mix_Music * music), (music))
MIX_CALL(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops))
MIX_CALL(int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops))
MIX_CALL(int, Mix_HaltChannel, (int channel), (channel))
MIX_CALL(int, Mix_HaltMusic, (void), ())
MIX_CALL(void, Mix_Pause, (int channel), (channel))
MIX_CALL(void, Mix_Resume, (int channel), (channel))
MIX_CALL(int, Mix_Playing, (int channel), (channel))
MIX_CALL(int, Mix_PlayingMusic, (void), ())
MIX_CALL(int, Mix_Volume, (int channel, int volume), (channel, volume))
MIX_CALL(int, Mix_VolumeMusic, (int volume), (volume))

}  // extern "C"
