#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>

#include "audio/sound_file_gate.h"

namespace quenbo::linux_frontend {

// Decoded sounds by file path. Whole folders are decoded up front; a file outside them is
// decoded on its first request. A file that cannot be decoded, or is too large to be a sound
// of the game, is remembered as silent.
class SoundLibrary {
 public:
  // Every .wav and .mp3 file of the folder, as chunks that mix with each other.
  void PreloadChunks(const std::filesystem::path& folder);
  // Every .mp3 file of the folder, as music.
  void PreloadMusic(const std::filesystem::path& folder);

  // Null when the file is missing or undecodable.
  Mix_Chunk* Chunk(const std::filesystem::path& file);
  Mix_Music* Music(const std::filesystem::path& file);

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct FreeMusic {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };

  SoundFileGate gate_;
  std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, FreeChunk>> chunks_;
  std::map<std::filesystem::path, std::unique_ptr<Mix_Music, FreeMusic>> music_;
};

}  // namespace quenbo::linux_frontend
