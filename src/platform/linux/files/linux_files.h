#pragma once

#include <filesystem>
#include <functional>

#include "ports/files.h"

namespace quenbo::linux_platform {

// The program's folders and its files on Linux: files replaced whole through a flushed
// temporary file, locks taken with flock.
class LinuxFiles final : public Files {
 public:
  // The folders default to the real ones; a test names folders of its own.
  explicit LinuxFiles(std::filesystem::path runDirectory = {},
                      std::filesystem::path userDataDirectory = {},
                      std::filesystem::path spareFolder = {})
      : runDirectory_(std::move(runDirectory)),
        userDataDirectory_(std::move(userDataDirectory)),
        spareFolder_(std::move(spareFolder)) {}

  // The program's folder; for an installed program, the folder its data was installed in.
  std::filesystem::path RunDirectory() override;
  // Its data lies in .../share/games/quenbo; a test naming its own folders says so itself.
  bool IsInstalledProgram() override;
  void SetInstalled(bool installed) { installed_ = installed; }
  // $XDG_DATA_HOME/quenbo, or ~/.local/share/quenbo; created by the first write into it.
  std::filesystem::path UserDataDirectory() override;
  FileWrite CreateFolder(const std::filesystem::path& folder) override;
  bool CanCreateFilesIn(const std::filesystem::path& folder) override;
  // $TMPDIR, or /tmp.
  std::filesystem::path SpareFolder() override;
  std::vector<std::filesystem::path> FolderNames(const std::filesystem::path& folder) override;
  unsigned long ProcessId() override;
  FileStart ReadFileStart(const std::filesystem::path& file, std::size_t count) override;
  FileWrite ReplaceFile(const std::filesystem::path& file, const std::string& bytes) override;
  LockAttempt LockExclusive(const std::filesystem::path& lockFile, int patience) override;
  bool RenameWithoutReplacing(const std::filesystem::path& from,
                              const std::filesystem::path& to) override;
  // File names are bytes, shown as UTF-8.
  Text PathText(const std::filesystem::path& path) override;
  bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool DeleteFile(const std::filesystem::path& file) override;

  // Runs inside every replacement once the new content is safely in its temporary file and
  // the old file still stands: lets a test stop a write at that moment.
  void SetBeforeReplaceHook(std::function<void()> hook) { beforeReplace_ = std::move(hook); }

 private:
  std::filesystem::path runDirectory_;
  std::filesystem::path userDataDirectory_;
  std::filesystem::path spareFolder_;
  bool installed_ = false;
  std::function<void()> beforeReplace_;
};

}  // namespace quenbo::linux_platform
