/*
 * Writes a file's new content atomically: the bytes go to a temporary file named from this
 * process's id, are fully written, flushed and closed, then renamed over the target, and then the
 * folder is flushed. Leftover temporary files of writers that no longer run are cleared first.
 */
#include "files/file_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

#include "platform/shared/temporary_files.h"

namespace quenbo::linux_platform {

namespace {

// A process that cannot be signalled for want of permission runs all the same.
bool ProcessRuns(unsigned long processId) {
  const auto id = static_cast<pid_t>(processId);
  // Rejects zero, negative ids and ids that do not survive narrowing to pid_t, because kill treats
  // zero and negative ids as process groups or all processes.
  if (id <= 0 || static_cast<unsigned long>(id) != processId) return false;
  // Signal 0 only checks that the process exists, and EPERM still means a live process.
  return kill(id, 0) == 0 || errno != ESRCH;
}

// 0, or the error number of the failed write.
int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A write of zero bytes would loop for ever, so it counts as a full disk.
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// 0, or the error number of the step that failed.
int WriteAndFlush(const std::filesystem::path& path, std::string_view bytes) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return errno;
  int error = WriteAll(descriptor, bytes);
  // The data must be on disk before the rename points the name at it.
  if (error == 0 && fsync(descriptor) != 0) error = errno;
  if (close(descriptor) != 0 && error == 0) error = errno;
  return error;
}

// Makes the rename itself durable.
void FlushFolder(const std::filesystem::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

int ReplaceFileContent(const std::filesystem::path& file, std::string_view bytes,
                       const std::function<void()>& beforeRename) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  RemoveDeadWritersFiles(file, ProcessRuns);

  const std::filesystem::path temporary = TemporaryFileOf(file, static_cast<unsigned long>(getpid()));
  if (const int error = WriteAndFlush(temporary, bytes); error != 0) {
    unlink(temporary.c_str());
    return error;
  }
  if (beforeRename) beforeRename();
  if (rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    return error;
  }
  // Failures here are not reported, because the rename has already happened.
  FlushFolder(folder);
  return 0;
}

}  // namespace quenbo::linux_platform
