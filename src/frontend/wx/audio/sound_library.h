#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace quenbo::linux_frontend {

// Decoded sounds by file path. Each file is decoded on its first request; a file that cannot
// be decoded is remembered as silent. Not thread-safe: its owner serialises the calls.
class SoundLibrary {
 public:
  // Every .wav and .mp3 file of the folder (the chunks), in name order.
  static std::vector<std::filesystem::path> ChunkFiles(const std::filesystem::path& folder);
  // Every .mp3 file of the folder (the music), in name order.
  static std::vector<std::filesystem::path> MusicFiles(const std::filesystem::path& folder);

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

  std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, FreeChunk>> chunks_;
  std::map<std::filesystem::path, std::unique_ptr<Mix_Music, FreeMusic>> music_;
};

}  // namespace quenbo::linux_frontend
