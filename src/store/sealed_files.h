#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <tuple>

#include "model/text.h"
#include "ports/crypto.h"
#include "ports/files.h"
#include "store/sealed_header.h"

namespace quenbo {

// What opening a password-protected file found.
struct SealedContent {
  enum class Status { Opened, Missing, Unreadable };
  Status status = Status::Missing;
  std::string plaintext;  // the whole content, only when Opened
};

// Password-protected files: AES-256-GCM under a key derived from the password by PBKDF2, laid
// out as sealed-file-format.md says.
class SealedFiles {
 public:
  virtual ~SealedFiles() = default;

  // The file will soon be read with this password: a chance to start the costly part of
  // opening it (deriving its key) in the background. Changes nothing that any call returns.
  virtual void PrepareSealed(const std::filesystem::path& /*file*/, const Text& /*password*/) {}
  // Derives now every key that reading the file as it stands, or replacing it, needs; called
  // before taking a lock, so that no other program waits on a derivation.
  virtual void ReadyKeys(const std::filesystem::path& /*file*/, const Text& /*password*/) {}
  // Whether reading or replacing the file as it stands now would derive no key.
  virtual bool KeysReady(const std::filesystem::path& /*file*/, const Text& /*password*/) {
    return true;
  }
  // A wrong password or a damaged file is Unreadable: never half-read.
  virtual SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) = 0;
  // Replaces the whole file at once: a crash or a failure leaves the old content or the new one.
  virtual FileWrite WriteSealed(const std::filesystem::path& file, const Text& password,
                                const std::string& plaintext) = 0;
};

// The sealed files of the program over the system's files and cryptography. A rewrite keeps
// the file's salt and iteration count, so the key derived once (about 12 ms) serves every load
// and save of the run.
class SealedFileStore : public SealedFiles {
 public:
  SealedFileStore(Files& files, Crypto& crypto) : files_(files), crypto_(crypto) {}
  SealedFileStore(const SealedFileStore&) = delete;
  SealedFileStore& operator=(const SealedFileStore&) = delete;
  // Waits for a derivation still running, and wipes the keys.
  ~SealedFileStore() override;

  // Reads the file's header, and readies the cipher and derives the file's key on a thread of
  // its own; the first read or write that needs the key waits for it there.
  void PrepareSealed(const std::filesystem::path& file, const Text& password) override;
  // The key of the file's header, and for a file that is missing or cannot be read, the key
  // of the salt the new file will get.
  void ReadyKeys(const std::filesystem::path& file, const Text& password) override;
  bool KeysReady(const std::filesystem::path& file, const Text& password) override;
  SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) override;
  FileWrite WriteSealed(const std::filesystem::path& file, const Text& password,
                        const std::string& plaintext) override;

 private:
  using KeyId = std::tuple<Text, SealSalt, std::uint32_t>;

  std::optional<SealKey> KeyFor(const Text& password, const SealSalt& salt,
                                std::uint32_t iterations);
  std::optional<SealedHeader> HeaderOf(const std::filesystem::path& file);
  // The salt of the next new file under the password, drawn when first asked for.
  std::optional<SealSalt> NewFileSalt(const Text& password);

  Files& files_;
  Crypto& crypto_;
  std::map<KeyId, SealKey> keys_;
  std::map<KeyId, std::future<std::optional<SealKey>>> keysBeingDerived_;
  std::map<Text, SealSalt> newFileSalts_;  // used up by the new file's first write
};

}  // namespace quenbo
