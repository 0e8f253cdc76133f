/*
 * Caches decoded sounds by their lexically normal path and shares each one read-only among
 * callers. Get looks the path up under the lock, decodes outside it, then inserts under the lock
 * again. Fill lists one folder first and then calls Get on each regular file, so later plays find
 * their sounds ready.
 */
#include "audio/sound_shelf.h"

#include <vector>

#include "platform/shared/sound_file_gate.h"

namespace quenbo::windows_platform {

std::shared_ptr<const PcmSound> SoundShelf::Get(const std::filesystem::path& file) {
  const std::filesystem::path key = file.lexically_normal();
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = sounds_.find(key); found != sounds_.end()) return found->second;
  }
  std::shared_ptr<const PcmSound> sound;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(key, error);
  // The size limit is checked before any decoding, so an oversized or unmeasurable file is stored
  // as null and never read again.
  if (!error && size <= SoundFileGate::kLargestSoundFile) {
    if (auto decoded = DecodeSoundFile(key)) {
      sound = std::make_shared<const PcmSound>(std::move(*decoded));
    }
  }
  const std::lock_guard lock(mutex_);
  // The other thread may have put it there meanwhile: both decoded the same file.
  return sounds_.try_emplace(key, std::move(sound)).first->second;
}

void SoundShelf::Fill(const std::filesystem::path& folder, const std::atomic<bool>& stop) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  }
  for (const auto& file : files) {
    if (stop) return;
    Get(file);
  }
}

}  // namespace quenbo::windows_platform
