#include "audio/sound_library.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <system_error>

namespace quenbo::linux_frontend {

namespace {

std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& folder,
                                           std::initializer_list<const char*> extensions) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::string extension = entry.path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Both preloading and lookups go through one spelling of each path.
std::filesystem::path Key(const std::filesystem::path& file) { return file.lexically_normal(); }

// Converting a WAV file to the device's format leaves its samples at the start of a larger
// buffer, with room for SDL's intermediate formats: the rest is given back.
Mix_Chunk* FitBuffer(Mix_Chunk* chunk) {
  if (chunk == nullptr || !chunk->allocated) return chunk;
  if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) {
    chunk->abuf = static_cast<Uint8*>(fitted);
  }
  return chunk;
}

}  // namespace

std::vector<std::filesystem::path> SoundLibrary::ChunkFiles(const std::filesystem::path& folder) {
  return FilesOf(folder, {".wav", ".mp3"});
}

std::vector<std::filesystem::path> SoundLibrary::MusicFiles(const std::filesystem::path& folder) {
  return FilesOf(folder, {".mp3"});
}

Mix_Chunk* SoundLibrary::Chunk(const std::filesystem::path& file) {
  auto [slot, added] = chunks_.try_emplace(Key(file));
  if (added) slot->second.reset(FitBuffer(Mix_LoadWAV(file.c_str())));
  return slot->second.get();
}

Mix_Music* SoundLibrary::Music(const std::filesystem::path& file) {
  auto [slot, added] = music_.try_emplace(Key(file));
  if (added) slot->second.reset(Mix_LoadMUS(file.c_str()));
  return slot->second.get();
}

}  // namespace quenbo::linux_frontend
