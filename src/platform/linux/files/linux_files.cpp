/*
 * Carries out the Files port on Linux with POSIX calls and std::filesystem. Folders come from the
 * constructor when given. Otherwise they come from the executable's location, the XDG variables,
 * the home directory and the temp directory. Writes go through ReplaceFileContent with the test
 * hook passed on, and locks go through LockFileExclusive. Error numbers become faults the player
 * can be told about through FaultOfError.
 */
#include "files/linux_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "files/file_lock.h"
#include "files/file_replacement.h"
#include "files/program_folder.h"
#include "platform/shared/folder_names.h"
#include "system/gbk_text.h"

namespace quenbo::linux_platform {

// Reads at most `count` bytes, in chunks of up to 64 KiB, and stops early at end of file: asking
// for 100 bytes of a 40-byte file gives those 40 bytes with Status::Read.
FileStart LinuxFiles::ReadFileStart(const std::filesystem::path& file, std::size_t count) {
  // Without blocking: a FIFO or a device of that name would hold the start up for ever.
  const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    return {errno == ENOENT ? FileStart::Status::Missing : FileStart::Status::Failed, {}};
  }
  struct stat status {};
  // Directories, FIFOs and devices count as failures, not as empty files.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return {FileStart::Status::Failed, {}};
  }
  std::string bytes;
  char chunk[65536];
  bool failed = false;
  while (bytes.size() < count) {
    const ssize_t got = read(descriptor, chunk, std::min(sizeof chunk, count - bytes.size()));
    // Interrupted reads are retried, and any other error drops the bytes read so far.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed = true;
    if (got <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  close(descriptor);
  if (failed) return {FileStart::Status::Failed, {}};
  return {FileStart::Status::Read, std::move(bytes)};
}

namespace {

std::filesystem::path HomeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty $HOME is treated as unset, and with no password entry either, the root folder is
  // used.
  if (home != nullptr && *home != '\0') return home;
  const passwd* user = getpwuid(getuid());
  return user != nullptr ? user->pw_dir : "/";
}

}  // namespace

std::filesystem::path LinuxFiles::RunDirectory() {
  if (!runDirectory_.empty()) return runDirectory_;
  std::error_code error;
  // Takes the executable's own folder through its /proc link, then maps it to an installed data
  // folder if there is one.
  return ProgramDataFolder(std::filesystem::read_symlink("/proc/self/exe", error).parent_path());
}

bool LinuxFiles::IsInstalledProgram() {
  if (!runDirectory_.empty()) return installed_;
  std::error_code error;
  const std::filesystem::path programFolder =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  // The program is installed exactly when ProgramDataFolder moved away from the program's folder.
  return ProgramDataFolder(programFolder) != programFolder;
}

std::filesystem::path LinuxFiles::UserDataDirectory() {
  if (!userDataDirectory_.empty()) return userDataDirectory_;
  // A relative $XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && *dataHome == '/') return std::filesystem::path(dataHome) / "quenbo";
  return HomeDirectory() / ".local" / "share" / "quenbo";
}

FileWrite LinuxFiles::CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::error_code ignored;
  // Success is judged by a folder standing afterwards, so one that already existed counts too.
  if (std::filesystem::is_directory(folder, ignored)) return {};
  // A file in the way of a folder, say, is no reason the player can do much about.
  return {error ? FaultOfError(error.value()) : FileFault::Other};
}

bool LinuxFiles::CanCreateFilesIn(const std::filesystem::path& folder) {
  std::string probe = (folder / ".quenbo-probe-XXXXXX").string();
  // mkostemp replaces the X's with a unique name and creates the file, which is removed at once.
  const int descriptor = mkostemp(probe.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  close(descriptor);
  unlink(probe.c_str());
  return true;
}

std::filesystem::path LinuxFiles::SpareFolder() {
  if (!spareFolder_.empty()) return spareFolder_;
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path("/tmp") : folder;
}

std::vector<std::filesystem::path> LinuxFiles::FolderNames(const std::filesystem::path& folder) {
  return NamesInFolder(folder);
}

unsigned long LinuxFiles::ProcessId() { return static_cast<unsigned long>(getpid()); }

FileWrite LinuxFiles::ReplaceFile(const std::filesystem::path& file, const std::string& bytes) {
  // A file kept elsewhere through a link (a synced folder) is replaced where it lies, and the
  // link stays.
  std::error_code error;
  std::filesystem::path target = file;
  if (std::filesystem::is_symlink(file, error)) {
    // weakly_canonical follows the whole chain of links. If it fails, the link itself is replaced
    // by a plain file.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
    if (!error) target = resolved;
  }
  return {FaultOfError(ReplaceFileContent(target, bytes, beforeReplace_))};
}

LockAttempt LinuxFiles::LockExclusive(const std::filesystem::path& lockFile, int patience) {
  return LockFileExclusive(lockFile, patience);
}

bool LinuxFiles::RenameWithoutReplacing(const std::filesystem::path& from,
                                        const std::filesystem::path& to) {
  // With RENAME_NOREPLACE, an existing target makes the call fail, and the result is false.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL or ENOSYS means the flag or the call is unsupported. Any other error is a real failure.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: the lock the caller holds keeps the name from being taken
  // between the look and the rename by another of our programs.
  std::error_code error;
  // symlink_status treats a dangling link as a taken name, where a plain existence test would not.
  if (std::filesystem::symlink_status(to, error).type() != std::filesystem::file_type::not_found) {
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

Text LinuxFiles::PathText(const std::filesystem::path& path) { return Utf8ToGbk(path.string()); }

bool LinuxFiles::CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                    error);
}

bool LinuxFiles::DeleteFile(const std::filesystem::path& file) {
  std::error_code error;
  // Returns false both on error and when there was no file to remove.
  return std::filesystem::remove(file, error);
}

}  // namespace quenbo::linux_platform
