#include "audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <cstdio>

#include "audio/sound_library.h"
#include "files/linux_files.h"

namespace quenbo::linux_frontend {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 512;
// Enough that a new cue never cuts off one that still sounds.
constexpr int kMixingChannels = 32;

// ALSA reports a machine without a sound card in eight lines of its own; the one line
// SdlAudio writes is enough.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Opens the sound device; false (with SDL's reason in SDL_GetError) when there is none.
bool OpenMixer() {
  snd_lib_error_set_handler(IgnoreAlsaError);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kStereo, kBufferFrames) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixingChannels);
  return true;
}

}  // namespace

SdlAudio::SdlAudio() : SdlAudio(LinuxFiles().RunDirectory()) {}

SdlAudio::SdlAudio(const std::filesystem::path& runDirectory) {
  if (!OpenMixer()) {
    std::fprintf(stderr, "quenbo: sound is off (%s)\n", SDL_GetError());
    return;
  }
  sounds_ = std::make_unique<SoundLibrary>();
  sounds_->PreloadChunks(runDirectory / "sounds");
  sounds_->PreloadMusic(runDirectory / "music");
}

SdlAudio::~SdlAudio() {
  if (!sounds_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  sounds_.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PlayWave(const std::filesystem::path& file) { PlayChunk(file); }

void SdlAudio::PlayMp3Once(const std::filesystem::path& file) { PlayChunk(file); }

void SdlAudio::PlayMp3Looping(const std::filesystem::path& file) {
  if (!sounds_) return;
  // An unplayable request still ends the music it was meant to replace.
  if (Mix_Music* music = sounds_->Music(file)) {
    Mix_PlayMusic(music, -1);
  } else {
    Mix_HaltMusic();
  }
}

void SdlAudio::StopMp3Looping() {
  if (sounds_) Mix_HaltMusic();
}

void SdlAudio::PlayChunk(const std::filesystem::path& file) {
  if (!sounds_) return;
  // With every channel busy the cue is dropped rather than cutting another one off.
  if (Mix_Chunk* chunk = sounds_->Chunk(file)) Mix_PlayChannel(-1, chunk, 0);
}

}  // namespace quenbo::linux_frontend
