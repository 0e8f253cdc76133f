#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "audio/pcm_sound.h"

namespace quenbo::windows_platform {

// The game's sounds, each decoded once and kept for every play: by a loading thread that goes
// through the sound folder, or on the spot when a sound is asked for before that thread has
// reached it. Used from the loading thread and the window's thread at once; the lock is never
// held while a file is decoded.
class SoundShelf {
 public:
  // The sound of a file, decoded now if it is not on the shelf yet; null when the file cannot
  // be played (missing, not PCM WAV or MP3, or larger than a sound of the game can be).
  std::shared_ptr<const PcmSound> Get(const std::filesystem::path& file);
  // Puts every file of the folder on the shelf, stopping early once `stop` is set.
  void Fill(const std::filesystem::path& folder, const std::atomic<bool>& stop);

 private:
  std::mutex mutex_;
  std::map<std::filesystem::path, std::shared_ptr<const PcmSound>> sounds_;  // null: unplayable
};

}  // namespace quenbo::windows_platform
