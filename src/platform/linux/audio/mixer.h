#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/mixer_library.h"
#include "platform/shared/sound_file_gate.h"

namespace quenbo::linux_platform {

// SDL2_mixer playing on the sound device, with the game's sounds in it. Cues and target sounds
// are decoded whole, each on its first use, and kept; a file that cannot be decoded is
// remembered as silent. Music is streamed. Not thread-safe: its owner serialises the calls.
class Mixer {
 public:
  // Loads SDL2_mixer and opens the device; null, with the reason in `whyNot`, when there is no
  // device (or no SDL2_mixer).
  static std::unique_ptr<Mixer> Open(std::string& whyNot);
  // Stops every sound and closes the device.
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Every .wav and .mp3 file of the folder, in name order.
  static std::vector<std::filesystem::path> ChunkFiles(const std::filesystem::path& folder);
  // Every .mp3 file of the folder, in name order.
  static std::vector<std::filesystem::path> MusicFiles(const std::filesystem::path& folder);

  // Makes the file ready to be played at once.
  void PreloadChunk(const std::filesystem::path& file) { Chunk(file); }
  void PreloadMusic(const std::filesystem::path& file) { Music(file); }

  // With every channel busy the cue is dropped rather than cutting another one off.
  void PlayChunk(const std::filesystem::path& file);
  // On a channel kept apart from the effects, at a loudness of its own; a new one cuts the last.
  void PlayChunkAtVolume(const std::filesystem::path& file, int percent);
  // Loudness in percent, at once for what plays: of the music, and of every other channel.
  void SetMusicVolume(int percent);
  void SetEffectsVolume(int percent);
  // Loops the music in place of the music that played; music that cannot be played still ends
  // the music it was meant to replace.
  void PlayMusic(const std::filesystem::path& file);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();

 private:
  explicit Mixer(const MixerLibrary& sdl) : sdl_(sdl) {}

  // Null when the file is missing or undecodable.
  Mix_Chunk* Chunk(const std::filesystem::path& file);
  Mix_Music* Music(const std::filesystem::path& file);

  MixerLibrary sdl_;
  SoundFileGate gate_;
  std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>> chunks_;
  std::map<std::filesystem::path, std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)>> music_;
};

}  // namespace quenbo::linux_platform
