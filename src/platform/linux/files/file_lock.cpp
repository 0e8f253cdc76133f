#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace quenbo::linux_platform {

namespace {

class FlockedFile final : public FileLock {
 public:
  explicit FlockedFile(int descriptor) : descriptor_(descriptor) {}
  ~FlockedFile() override { close(descriptor_); }  // closing releases the lock
  FlockedFile(const FlockedFile&) = delete;
  FlockedFile& operator=(const FlockedFile&) = delete;

 private:
  int descriptor_;
};

// A lock file made by another user may be readable only; flock works on either.
int OpenLockFile(const std::filesystem::path& lockFile) {
  const int descriptor = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor >= 0 || errno != EACCES) return descriptor;
  const int readOnly = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  // No lock file at all in a folder that cannot be written: the permission is the reason.
  if (readOnly < 0) errno = EACCES;
  return readOnly;
}

}  // namespace

FileFault FaultOfError(int error) {
  switch (error) {
    case 0: return FileFault::None;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileFault::DiskFull;
    case EACCES:
    case EPERM: return FileFault::NoPermission;
    case EROFS: return FileFault::ReadOnly;
    case EWOULDBLOCK: return FileFault::Busy;
    default: return FileFault::Other;
  }
}

LockAttempt LockFileExclusive(const std::filesystem::path& lockFile, int patience) {
  const int descriptor = OpenLockFile(lockFile);
  if (descriptor < 0) return {nullptr, FaultOfError(errno)};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience);
  for (;;) {
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
      return {std::make_unique<FlockedFile>(descriptor), FileFault::None};
    }
    const int error = errno;
    if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      close(descriptor);
      return {nullptr, FaultOfError(error)};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace quenbo::linux_platform
