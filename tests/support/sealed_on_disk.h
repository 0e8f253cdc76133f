#pragma once

#include <utility>

#include "store/sealed_files.h"

namespace quenbo::testing {

// What the program's sealed files stand on: a system's real files and cryptography.
template <class PlatformFiles, class PlatformCrypto>
struct PlatformParts {
  template <class... Folders>
  explicit PlatformParts(Folders&&... folders) : files(std::forward<Folders>(folders)...) {}
  PlatformFiles files;
  PlatformCrypto crypto;
};

// The sealed files on real disk, as a fresh run of the program has them: no key derived yet.
// The arguments, if any, name the folders the files take for the program's own.
template <class PlatformFiles, class PlatformCrypto>
class SealedOnDiskOf : public PlatformParts<PlatformFiles, PlatformCrypto>,
                       public SealedFileStore {
 public:
  template <class... Folders>
  explicit SealedOnDiskOf(Folders&&... folders)
      : PlatformParts<PlatformFiles, PlatformCrypto>(std::forward<Folders>(folders)...),
        SealedFileStore(this->files, this->crypto) {}
};

}  // namespace quenbo::testing
