#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <tuple>

#include "files/sealed_format.h"
#include "ports/files.h"

namespace quenbo::linux_platform {

// The program's folders and its sealed files on Linux: AES-256-GCM with a PBKDF2 key, files
// replaced whole through a flushed temporary file.
class LinuxFiles final : public Files {
 public:
  LinuxFiles() = default;
  LinuxFiles(const LinuxFiles&) = delete;
  LinuxFiles& operator=(const LinuxFiles&) = delete;
  ~LinuxFiles() override;

  // The program's folder; for an installed program, the folder its data was installed in.
  std::filesystem::path RunDirectory() override;
  // $XDG_DATA_HOME/quenbo, or ~/.local/share/quenbo; created by the first write into it.
  std::filesystem::path UserDataDirectory() override;
  // Reads the file's header and derives its key on a thread of its own; the first read or
  // write that needs the key waits for it there.
  void PrepareSealed(const std::filesystem::path& file, const Text& password) override;
  bool CreateFolder(const std::filesystem::path& folder) override;
  bool CanCreateFilesIn(const std::filesystem::path& folder) override;
  SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) override;
  FileWrite WriteSealed(const std::filesystem::path& file, const Text& password,
                        const std::string& plaintext) override;
  LockAttempt LockExclusive(const std::filesystem::path& lockFile, int patience) override;
  bool RenameWithoutReplacing(const std::filesystem::path& from,
                              const std::filesystem::path& to) override;
  // File names are bytes, shown as UTF-8.
  Text PathText(const std::filesystem::path& path) override;
  bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool DeleteFile(const std::filesystem::path& file) override;
  std::optional<std::string> ReadPlainFile(const std::filesystem::path& file) override;
  FileWrite WritePlainFile(const std::filesystem::path& file, const std::string& bytes) override;

  // Runs inside every sealed write once the new content is safely in its temporary file and
  // the old file still stands: lets a test stop a write at that moment.
  void SetBeforeReplaceHook(std::function<void()> hook) { beforeReplace_ = std::move(hook); }

 private:
  using KeyId = std::tuple<Text, SealSalt, std::uint32_t>;

  // Each derivation costs about 12 ms, and a load or save opens the file a hundred times.
  std::optional<SealKey> KeyFor(const Text& password, const SealSalt& salt,
                                std::uint32_t iterations);

  std::map<KeyId, SealKey> keys_;
  std::map<KeyId, std::future<std::optional<SealKey>>> keysBeingDerived_;
  std::function<void()> beforeReplace_;
};

}  // namespace quenbo::linux_platform
