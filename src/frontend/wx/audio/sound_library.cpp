/*
 * Decodes sounds through SDL2_mixer into two maps keyed by normalized path, one for chunks and one
 * for music. Each path is loaded at most once, on its first Chunk or Music call, whether that call
 * comes from folder preloading or from playback.
 */
#include "audio/sound_library.h"

#include <initializer_list>
#include <string>
#include <system_error>

namespace quenbo::linux_frontend {

namespace {

// Listing errors go into an error_code, so a missing or unreadable folder just loads nothing.
template <typename Load>
void ForEachFile(const std::filesystem::path& folder, std::initializer_list<const char*> extensions,
                 Load load) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::string extension = entry.path().extension().string();
    for (const char* wanted : extensions) {
      // Extensions are compared exactly and with case, so ".WAV" is not matched.
      if (extension == wanted) load(entry.path());
    }
  }
}

// Both preloading and lookups go through one spelling of each path.
std::filesystem::path Key(const std::filesystem::path& file) { return file.lexically_normal(); }

}  // namespace

void SoundLibrary::PreloadChunks(const std::filesystem::path& folder) {
  ForEachFile(folder, {".wav", ".mp3"}, [this](const std::filesystem::path& file) { Chunk(file); });
}

void SoundLibrary::PreloadMusic(const std::filesystem::path& folder) {
  ForEachFile(folder, {".mp3"}, [this](const std::filesystem::path& file) { Music(file); });
}

Mix_Chunk* SoundLibrary::Chunk(const std::filesystem::path& file) {
  // A path already present, even one whose load failed and left null, is returned without another
  // attempt.
  auto [slot, added] = chunks_.try_emplace(Key(file));
  // When gate_ does not admit the file, the entry stays null and the file plays as silence.
  if (added && gate_.Admits(file)) slot->second.reset(Mix_LoadWAV(file.c_str()));
  return slot->second.get();
}

Mix_Music* SoundLibrary::Music(const std::filesystem::path& file) {
  auto [slot, added] = music_.try_emplace(Key(file));
  if (added && gate_.Admits(file)) slot->second.reset(Mix_LoadMUS(file.c_str()));
  return slot->second.get();
}

}  // namespace quenbo::linux_frontend
