#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <optional>
#include <string>

namespace quenbo::linux_platform {

// The functions of SDL2 and SDL2_mixer that the game calls.
// clang-format off
#define QUENBO_MIXER_FUNCTIONS(X)                                                    \
  X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_realloc)           \
  X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) \
  X(Mix_LoadWAV) X(Mix_LoadMUS) X(Mix_FreeChunk) X(Mix_FreeMusic)                    \
  X(Mix_PlayChannel) X(Mix_PlayMusic) X(Mix_HaltChannel) X(Mix_HaltMusic)           \
  X(Mix_ReserveChannels) X(Mix_Volume) X(Mix_VolumeMusic) X(Mix_PauseMusic) X(Mix_ResumeMusic)
// clang-format on

// SDL2 and SDL2_mixer found at run time instead of linked, under the functions' own names:
// SDL2_mixer brings some forty libraries with it, and loading them before main() would hold
// the window back by several milliseconds of processor time. They load on the sound thread.
struct MixerLibrary {
#define QUENBO_MIXER_FUNCTION(name) decltype(&::name) name = nullptr;
  QUENBO_MIXER_FUNCTIONS(QUENBO_MIXER_FUNCTION)
#undef QUENBO_MIXER_FUNCTION
  // ALSA's, to silence its own error printing; null on a machine without ALSA.
  decltype(&::snd_lib_error_set_handler) snd_lib_error_set_handler = nullptr;

  // Loads the libraries for the rest of the run; empty, with the loader's reason in `error`,
  // when they cannot be had.
  static std::optional<MixerLibrary> Load(std::string& error);
};

}  // namespace quenbo::linux_platform
