#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/text.h"

namespace quenbo {

// What reading the start of a file found.
struct FileStart {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Missing;
  std::string bytes;  // only when Read
};

// Why a file operation failed, as far as the player can do something about it.
enum class FileFault { None, DiskFull, NoPermission, ReadOnly, Busy, Other };

// The outcome of a write: done, or the reason it was not.
struct FileWrite {
  FileFault fault = FileFault::None;
  explicit operator bool() const { return fault == FileFault::None; }
};

// An exclusive lock that every process of the program honours; released when destroyed, and
// by the system when the process dies.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

struct LockAttempt {
  std::unique_ptr<FileLock> lock;  // none when the lock was not taken
  FileFault fault = FileFault::None;
};

class Files {
 public:
  virtual ~Files() = default;

  // The folder that holds the executable.
  virtual std::filesystem::path RunDirectory() = 0;
  // Whether the program was installed by the system's package manager: nothing is then ever
  // written beside it, whoever runs it.
  virtual bool IsInstalledProgram() = 0;
  // The user's data folder of the program: where a bare file name is kept.
  virtual std::filesystem::path UserDataDirectory() = 0;
  // Makes the folder and those above it; done when it exists afterwards, else the reason.
  virtual FileWrite CreateFolder(const std::filesystem::path& folder) = 0;
  // Whether a new file can be made in the folder, found by trying: permissions and read-only
  // media are judged by the system, not guessed.
  virtual bool CanCreateFilesIn(const std::filesystem::path& folder) = 0;
  // A folder of the user's on another disk as often as not (the system's temporary folder):
  // where a small file can still be left when the program's own folders cannot be written.
  virtual std::filesystem::path SpareFolder() = 0;
  // The names in the folder; none when it cannot be read.
  virtual std::vector<std::filesystem::path> FolderNames(const std::filesystem::path& folder) = 0;
  // This process's id: no other running process has it.
  virtual unsigned long ProcessId() = 0;

  // At most `count` bytes from the start of the file: all of it when it is shorter. A folder
  // or a file that cannot be read is Failed.
  virtual FileStart ReadFileStart(const std::filesystem::path& file, std::size_t count) = 0;
  // Replaces the whole file at once, through a flushed temporary file in the same folder: a
  // crash or a failure leaves the old content or the new one.
  virtual FileWrite ReplaceFile(const std::filesystem::path& file, const std::string& bytes) = 0;

  // Takes the lock held by the lock file (created when missing), waiting up to `patience`
  // milliseconds while another process holds it (then Busy).
  virtual LockAttempt LockExclusive(const std::filesystem::path& lockFile, int patience) = 0;
  // Gives the file or folder a new name in the same folder; false when the new name is taken,
  // which is never replaced.
  virtual bool RenameWithoutReplacing(const std::filesystem::path& from,
                                      const std::filesystem::path& to) = 0;
  // The path as the player reads it.
  virtual Text PathText(const std::filesystem::path& path) = 0;

  virtual bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual bool DeleteFile(const std::filesystem::path& file) = 0;
};

}  // namespace quenbo
