/*
 * Carries out the program's file work through Win32: finding the run and user data folders,
 * probing whether a folder is writable, reading the start of a file, replacing a file whole and
 * taking exclusive locks. ReplaceFile writes a temporary file beside the target and renames it
 * over it; LockExclusive holds a one-byte lock through a LockedFile that releases it when
 * destroyed. Win32 error codes become FileFault values through FaultOfError.
 */
#include "files/windows_files.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "platform/shared/folder_names.h"
#include "platform/shared/temporary_files.h"
#include "system/wide_text.h"
#include "system/windows_api.h"
// needs windows.h first
#include <shlobj.h>

namespace quenbo::windows_platform {

namespace {

// Closes a file handle when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null, so only that value is left
  // unclosed.
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

FileFault FaultOfError(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS: return FileFault::None;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileFault::DiskFull;
    case ERROR_ACCESS_DENIED: return FileFault::NoPermission;
    case ERROR_WRITE_PROTECT: return FileFault::ReadOnly;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileFault::Busy;
    default: return FileFault::Other;
  }
}

// A process that cannot be opened for want of rights runs all the same.
bool ProcessRuns(unsigned long processId) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
  // ERROR_INVALID_PARAMETER means no process has the id; any other failure, such as being refused
  // access, is taken as running.
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  // A zero timeout only asks: a process that has exited is signalled, one still running times out.
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
}

// Writes the bytes to the process's temporary file beside the target (platform/shared/temporary_files.h),
// flushes it and renames it over the target, so that a crash leaves the old file or the new
// one; the temporary files of writers that died are removed first. ERROR_SUCCESS, or the
// error of the step that failed.
DWORD ReplaceFileContent(const std::filesystem::path& file, const std::string& bytes) {
  RemoveDeadWritersFiles(file, ProcessRuns);
  const std::filesystem::path temporaryPath = TemporaryFileOf(file, GetCurrentProcessId());
  const wchar_t* temporary = temporaryPath.c_str();
  DWORD error = ERROR_SUCCESS;
  {
    FileHandle handle(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD count = 0;
    if (!handle.valid() ||
        !WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count,
                   nullptr) ||
        !FlushFileBuffers(handle.get())) {
      error = GetLastError();
    } else if (count != bytes.size()) {
      error = ERROR_DISK_FULL;
    }
  }
  if (error == ERROR_SUCCESS &&
      MoveFileExW(temporary, file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return ERROR_SUCCESS;
  }
  // The error is taken before DeleteFileW, which would replace the last error.
  if (error == ERROR_SUCCESS) error = GetLastError();
  DeleteFileW(temporary);
  return error;
}

// Holds the lock while it lives; closing the handle releases it, also when the process dies.
class LockedFile final : public FileLock {
 public:
  explicit LockedFile(HANDLE handle) : handle_(handle) {}
  ~LockedFile() override {
    OVERLAPPED start{};
    UnlockFileEx(handle_, 0, 1, 0, &start);
    CloseHandle(handle_);
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

 private:
  HANDLE handle_;
};

bool IsUnderProgramFiles(const std::filesystem::path& folder) {
  for (int programFiles : {CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86}) {
    wchar_t root[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, programFiles, nullptr, SHGFP_TYPE_CURRENT, root))) {
      continue;
    }
    const std::wstring prefix = std::wstring(root) + L"\\";
    // The backslash on both sides keeps C:\Program FilesX from matching C:\Program Files, and lets
    // the root itself match; C:\Program Files\Game becomes C:\Program Files\Game\, whose first 17
    // characters equal the prefix, compared without regard to case.
    const std::wstring path = folder.wstring() + L"\\";
    if (CompareStringOrdinal(path.c_str(), static_cast<int>(std::min(path.size(), prefix.size())),
                             prefix.c_str(), static_cast<int>(prefix.size()),
                             TRUE) == CSTR_EQUAL) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::filesystem::path WindowsFiles::RunDirectory() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    // On truncation the call returns the buffer size, so the buffer is doubled and the call
    // repeated: a 300-character path fills 260, then fits in 520.
    DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

std::filesystem::path WindowsFiles::UserDataDirectory() {
  wchar_t appData[MAX_PATH];
  // CSIDL_FLAG_CREATE makes the roaming application data folder if it is missing; the program's
  // own folder under it is not created here.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                              SHGFP_TYPE_CURRENT, appData))) {
    return {};
  }
  return std::filesystem::path(appData) / L"Quenbo";
}

FileWrite WindowsFiles::CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::error_code ignored;
  // Success is judged by the folder being there afterwards, so one that already existed or that
  // another process made at the same time counts.
  if (std::filesystem::is_directory(folder, ignored)) return {};
  // The library reports the system's reason in its portable form.
  if (error == std::errc::permission_denied) return {FileFault::NoPermission};
  if (error == std::errc::read_only_file_system) return {FileFault::ReadOnly};
  if (error == std::errc::no_space_on_device) return {FileFault::DiskFull};
  return {FileFault::Other};
}

bool WindowsFiles::IsInstalledProgram() { return IsUnderProgramFiles(RunDirectory()); }

bool WindowsFiles::CanCreateFilesIn(const std::filesystem::path& folder) {
  // An installed program is shared by every user of the machine, and an administrator who
  // tries would write its folder: its files go to each player's own data folder instead.
  if (IsUnderProgramFiles(folder)) return false;
  wchar_t probe[MAX_PATH + 1];
  // With 0 as the unique number the call creates an empty file of a new name, which proves that
  // files can be made there; it is deleted at once.
  if (!GetTempFileNameW(folder.c_str(), L"qnb", 0, probe)) return false;
  DeleteFileW(probe);
  return true;
}

std::filesystem::path WindowsFiles::SpareFolder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // A length over MAX_PATH is the size the path would need, which the buffer lacks.
  if (length == 0 || length > MAX_PATH) return {};
  return std::filesystem::path(std::wstring(folder, length)).parent_path();
}

std::vector<std::filesystem::path> WindowsFiles::FolderNames(const std::filesystem::path& folder) {
  return NamesInFolder(folder);
}

unsigned long WindowsFiles::ProcessId() { return GetCurrentProcessId(); }

FileStart WindowsFiles::ReadFileStart(const std::filesystem::path& file, std::size_t count) {
  FileHandle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid()) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? FileStart::Status::Missing : FileStart::Status::Failed, {}};
  }
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle.get(), &size) || size.QuadPart < 0) {
    return {FileStart::Status::Failed, {}};
  }
  // Reads at most count bytes: a 100-byte file with count 16 gives 16, and an empty file or a
  // count of 0 gives an empty Read without calling ReadFile.
  std::string bytes(
      static_cast<std::size_t>(std::min<unsigned long long>(size.QuadPart, count)), '\0');
  DWORD read = 0;
  if (!bytes.empty() &&
      (!::ReadFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    return {FileStart::Status::Failed, {}};
  }
  return {FileStart::Status::Read, std::move(bytes)};
}

FileWrite WindowsFiles::ReplaceFile(const std::filesystem::path& file, const std::string& bytes) {
  return {FaultOfError(ReplaceFileContent(file, bytes))};
}

LockAttempt WindowsFiles::LockExclusive(const std::filesystem::path& lockFile, int patience) {
  // Every kind of sharing lets other processes open the same lock file and compete for the byte
  // lock rather than fail to open it.
  HANDLE handle = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {nullptr, FaultOfError(GetLastError())};
  // patience is in milliseconds; a negative one becomes 0, which allows a single try.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(patience, 0));
  for (;;) {
    OVERLAPPED start{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
      return {std::make_unique<LockedFile>(handle), FileFault::None};
    }
    const DWORD error = GetLastError();
    // Only a held lock is waited for, in 2 ms steps; any other error ends at once.
    if (error != ERROR_LOCK_VIOLATION || GetTickCount64() >= deadline) {
      CloseHandle(handle);
      return {nullptr, FaultOfError(error)};
    }
    Sleep(2);
  }
}

bool WindowsFiles::RenameWithoutReplacing(const std::filesystem::path& from,
                                          const std::filesystem::path& to) {
  // With no flags the move fails when to already exists.
  return MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
}

Text WindowsFiles::PathText(const std::filesystem::path& path) {
  return GbkFromWide(path.wstring());
}

bool WindowsFiles::CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0;
}

bool WindowsFiles::DeleteFile(const std::filesystem::path& file) {
  return DeleteFileW(file.c_str()) != 0;
}

}  // namespace quenbo::windows_platform
