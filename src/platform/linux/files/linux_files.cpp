#include "files/linux_files.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <tuple>

#include "files/file_lock.h"
#include "files/file_replacement.h"
#include "files/program_folder.h"
#include "system/gbk_text.h"

namespace quenbo::linux_platform {

namespace {

enum class FileRead { Done, Missing, Failed };

// At most `count` bytes from the start of the file.
FileRead ReadStart(const std::filesystem::path& file, std::size_t count, std::string& bytes) {
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
  bytes.clear();
  char chunk[65536];
  bool failed = false;
  while (bytes.size() < count) {
    const ssize_t got = read(descriptor, chunk, std::min(sizeof chunk, count - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed = true;
    if (got <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  close(descriptor);
  return failed ? FileRead::Failed : FileRead::Done;
}

std::filesystem::path HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* user = getpwuid(getuid());
  return user != nullptr ? user->pw_dir : "/";
}

}  // namespace

LinuxFiles::~LinuxFiles() {
  for (auto& [_, derivation] : keysBeingDerived_) {
    if (std::optional<SealKey> key = derivation.get()) OPENSSL_cleanse(key->data(), key->size());
  }
  for (auto& [_, key] : keys_) OPENSSL_cleanse(key.data(), key.size());
}

std::filesystem::path LinuxFiles::RunDirectory() {
  std::error_code error;
  return ProgramDataFolder(std::filesystem::read_symlink("/proc/self/exe", error).parent_path());
}

std::filesystem::path LinuxFiles::UserDataDirectory() {
  // A relative $XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && *dataHome == '/') return std::filesystem::path(dataHome) / "quenbo";
  return HomeDirectory() / ".local" / "share" / "quenbo";
}

void LinuxFiles::PrepareSealed(const std::filesystem::path& file, const Text& password) {
  std::string bytes;
  if (ReadStart(file, kSealedHeaderSize, bytes) != FileRead::Done) return;
  const std::optional<SealedHeader> header = ParseSealedHeader(bytes);
  if (!header) return;
  const KeyId id(password, header->salt, header->iterations);
  if (keys_.contains(id) || keysBeingDerived_.contains(id)) return;
  try {
    keysBeingDerived_.emplace(id, std::async(std::launch::async, DeriveSealKey, password,
                                             header->salt, header->iterations));
  } catch (const std::system_error&) {
    // No thread to be had: the key is derived when it is needed.
  }
}

bool LinuxFiles::CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

bool LinuxFiles::CanCreateFilesIn(const std::filesystem::path& folder) {
  std::string probe = (folder / ".quenbo-probe-XXXXXX").string();
  const int descriptor = mkostemp(probe.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  close(descriptor);
  unlink(probe.c_str());
  return true;
}

SealedContent LinuxFiles::ReadSealed(const std::filesystem::path& file, const Text& password) {
  std::string bytes;
  switch (ReadStart(file, kSealedFileLimit + 1, bytes)) {
    case FileRead::Missing:
      return {SealedContent::Status::Missing, {}};
    case FileRead::Failed:
      return {SealedContent::Status::Unreadable, {}};
    case FileRead::Done:
      break;
  }
  const std::optional<SealedHeader> header = ParseSealedHeader(bytes);
  if (!header || !IsSealedFileSize(bytes.size())) return {SealedContent::Status::Unreadable, {}};
  const std::optional<SealKey> key = KeyFor(password, header->salt, header->iterations);
  std::optional<std::string> plaintext = key ? Unseal(bytes, *key) : std::nullopt;
  if (!plaintext) return {SealedContent::Status::Unreadable, {}};
  return {SealedContent::Status::Opened, std::move(*plaintext)};
}

FileWrite LinuxFiles::WriteSealed(const std::filesystem::path& file, const Text& password,
                                  const std::string& plaintext) {
  const FileWrite failed{FileFault::Other};
  // A bigger file could not be read back.
  if (!FitsSealedFile(plaintext.size())) return failed;

  // Keeping the salt of a valid file keeps its derived key valid for the rest of the run.
  std::string existing;
  const std::optional<SealedHeader> kept =
      ReadStart(file, kSealedHeaderSize, existing) == FileRead::Done ? ParseSealedHeader(existing)
                                                                     : std::nullopt;
  SealedHeader header = kept.value_or(SealedHeader{});
  if (!kept && !FillRandom(header.salt.data(), header.salt.size())) return failed;
  if (!FillRandom(header.nonce.data(), header.nonce.size())) return failed;

  const std::optional<SealKey> key = KeyFor(password, header.salt, header.iterations);
  if (!key) return failed;
  const std::optional<std::string> sealed = Seal(header, *key, plaintext);
  if (!sealed) return failed;

  if (file.parent_path() == UserDataDirectory()) CreateFolder(file.parent_path());
  return {FaultOfError(ReplaceFileContent(file, *sealed, beforeReplace_))};
}

LockAttempt LinuxFiles::LockExclusive(const std::filesystem::path& lockFile, int patience) {
  return LockFileExclusive(lockFile, patience);
}

bool LinuxFiles::RenameWithoutReplacing(const std::filesystem::path& from,
                                        const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: the lock the caller holds keeps the name from being taken
  // between the look and the rename by another of our programs.
  std::error_code error;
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
  return std::filesystem::remove(file, error);
}

std::optional<std::string> LinuxFiles::ReadPlainFile(const std::filesystem::path& file) {
  std::string bytes;
  if (ReadStart(file, kPlainFileLimit + 1, bytes) != FileRead::Done) return std::nullopt;
  if (bytes.size() > kPlainFileLimit) return std::nullopt;
  return bytes;
}

FileWrite LinuxFiles::WritePlainFile(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  return {FaultOfError(ReplaceFileContent(file, bytes, beforeReplace_))};
}

std::optional<SealKey> LinuxFiles::KeyFor(const Text& password, const SealSalt& salt,
                                          std::uint32_t iterations) {
  const KeyId id(password, salt, iterations);
  if (const auto found = keys_.find(id); found != keys_.end()) return found->second;
  std::optional<SealKey> key;
  if (auto derivation = keysBeingDerived_.find(id); derivation != keysBeingDerived_.end()) {
    key = derivation->second.get();
    keysBeingDerived_.erase(derivation);
  } else {
    key = DeriveSealKey(password, salt, iterations);
  }
  if (key) keys_.emplace(id, *key);
  return key;
}

}  // namespace quenbo::linux_platform
