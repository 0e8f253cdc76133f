#pragma once

#include <filesystem>

#include "ports/files.h"

namespace quenbo::windows_platform {

// The program's folders and its files on Windows (Win32 file API).
class WindowsFiles final : public Files {
 public:
  std::filesystem::path RunDirectory() override;
  // Installed under Program Files.
  bool IsInstalledProgram() override;
  // %APPDATA%\Quenbo, created by the first write into it: a game must not write into the
  // Windows directory, where bare file names went in earlier versions.
  std::filesystem::path UserDataDirectory() override;
  FileWrite CreateFolder(const std::filesystem::path& folder) override;
  bool CanCreateFilesIn(const std::filesystem::path& folder) override;
  // The user's %TEMP%.
  std::filesystem::path SpareFolder() override;
  std::vector<std::filesystem::path> FolderNames(const std::filesystem::path& folder) override;
  unsigned long ProcessId() override;
  FileStart ReadFileStart(const std::filesystem::path& file, std::size_t count) override;
  FileWrite ReplaceFile(const std::filesystem::path& file, const std::string& bytes) override;
  // LockFileEx on the first byte of the lock file.
  LockAttempt LockExclusive(const std::filesystem::path& lockFile, int patience) override;
  bool RenameWithoutReplacing(const std::filesystem::path& from,
                              const std::filesystem::path& to) override;
  // In the ANSI code page 936 the core speaks; a character it lacks becomes "?".
  Text PathText(const std::filesystem::path& path) override;
  bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool DeleteFile(const std::filesystem::path& file) override;
};

}  // namespace quenbo::windows_platform
