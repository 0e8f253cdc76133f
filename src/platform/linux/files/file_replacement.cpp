#include "files/file_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

namespace quenbo::linux_platform {

namespace {

std::string TemporaryPrefix(const std::filesystem::path& file) {
  return file.filename().string() + ".tmp-";
}

bool IsDeadProcess(const std::string& processId) {
  pid_t id = 0;
  const char* end = processId.data() + processId.size();
  const auto [stop, error] = std::from_chars(processId.data(), end, id);
  if (error != std::errc{} || stop != end || id <= 0) return false;
  return kill(id, 0) == -1 && errno == ESRCH;
}

void RemoveDeadWritersFiles(const std::filesystem::path& folder, const std::string& prefix) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && IsDeadProcess(name.substr(prefix.size()))) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

// 0, or the error number of the failed write.
int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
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
  const std::string prefix = TemporaryPrefix(file);
  RemoveDeadWritersFiles(folder, prefix);

  const std::filesystem::path temporary = folder / (prefix + std::to_string(getpid()));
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
  FlushFolder(folder);
  return 0;
}

}  // namespace quenbo::linux_platform
