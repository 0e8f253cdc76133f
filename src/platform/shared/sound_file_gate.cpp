/*
 * Decides per path whether a sound file is small enough to play, caching each verdict so the
 * warning prints once.
 */
#include "platform/shared/sound_file_gate.h"

#include <cstdio>
#include <system_error>

namespace quenbo {

bool SoundFileGate::Admits(const std::filesystem::path& file) {
  if (const auto known = verdicts_.find(file); known != verdicts_.end()) return known->second;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // Exactly 16777216 bytes still passes, and so does a file whose size cannot be read.
  const bool admitted = error || size <= kLargestSoundFile;
  if (!admitted) {
    std::fprintf(stderr, "quenbo: %s is larger than 16 MiB and is not played\n",
                 file.string().c_str());
  }
  verdicts_.emplace(file, admitted);
  return admitted;
}

}  // namespace quenbo
