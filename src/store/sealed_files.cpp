/*
 * Reads and writes password-sealed files, keeping each derived key in keys_ for the life of the
 * store so later reads and writes of the same file reuse it. PrepareSealed can start a derivation
 * on a background thread, parked in keysBeingDerived_ until KeyFor collects it, and ReadyKeys
 * forces the derivations a coming read or write needs. newFileSalts_ holds one salt per password
 * for a file not yet written, so the key readied for it is the one WriteSealed later uses.
 */
#include "store/sealed_files.h"

#include <system_error>

namespace quenbo {

SealedFileStore::~SealedFileStore() {
  // get() blocks until a derivation still running finishes, so no thread outlives crypto_; the key
  // it yields is wiped too.
  for (auto& [_, derivation] : keysBeingDerived_) {
    if (std::optional<SealKey> key = derivation.get()) crypto_.Wipe(key->data(), key->size());
  }
  for (auto& [_, key] : keys_) crypto_.Wipe(key.data(), key.size());
}

void SealedFileStore::PrepareSealed(const std::filesystem::path& file, const Text& password) {
  // Only the header is read; a missing, unreadable or foreign file starts nothing and is left for
  // the later read to report.
  const FileStart start = files_.ReadFileStart(file, kSealedHeaderSize);
  if (start.status != FileStart::Status::Read) return;
  const std::optional<SealedHeader> header = ParseSealedHeader(start.bytes);
  if (!header) return;
  const KeyId id(password, header->salt, header->iterations);
  // Keys are told apart by password, salt and iteration count together, so a repeated call for the
  // same file starts no second thread.
  if (keys_.contains(id) || keysBeingDerived_.contains(id)) return;
  try {
    Crypto& crypto = crypto_;
    // crypto_ is captured by reference, which holds because the destructor waits for every
    // derivation still kept; password and header are captured by value.
    keysBeingDerived_.emplace(
        id, std::async(std::launch::async, [&crypto, password, header] {
          crypto.LowerThisThreadsPriority();
          // The read that waits for the key finds the cipher ready too.
          crypto.Ready();
          return crypto.DeriveKey(password, header->salt, header->iterations);
        }));
  } catch (const std::system_error&) {
    // No thread to be had: the key is derived when it is needed.
  }
}

std::optional<SealedHeader> SealedFileStore::HeaderOf(const std::filesystem::path& file) {
  const FileStart start = files_.ReadFileStart(file, kSealedHeaderSize);
  if (start.status != FileStart::Status::Read) return std::nullopt;
  return ParseSealedHeader(start.bytes);
}

std::optional<SealSalt> SealedFileStore::NewFileSalt(const Text& password) {
  if (const auto found = newFileSalts_.find(password); found != newFileSalts_.end()) {
    return found->second;
  }
  SealSalt salt{};
  if (!crypto_.FillRandom(salt.data(), salt.size())) return std::nullopt;
  newFileSalts_.emplace(password, salt);
  return salt;
}

void SealedFileStore::ReadyKeys(const std::filesystem::path& file, const Text& password) {
  // Reading derives the key of the file's header; a file that yields nothing is replaced by a
  // new one.
  if (ReadSealed(file, password).status == SealedContent::Status::Opened) return;
  if (const std::optional<SealSalt> salt = NewFileSalt(password)) {
    KeyFor(password, *salt, kSealedIterationsOfNewFiles);
  }
}

bool SealedFileStore::KeysReady(const std::filesystem::path& file, const Text& password) {
  if (const std::optional<SealedHeader> header = HeaderOf(file)) {
    return keys_.contains({password, header->salt, header->iterations});
  }
  const auto salt = newFileSalts_.find(password);
  return salt != newFileSalts_.end() &&
         keys_.contains({password, salt->second, kSealedIterationsOfNewFiles});
}

SealedContent SealedFileStore::ReadSealed(const std::filesystem::path& file,
                                          const Text& password) {
  // One byte past the limit is asked for, so an oversized file reads as longer than
  // kSealedFileLimit and IsSealedFileSize rejects it.
  const FileStart start = files_.ReadFileStart(file, kSealedFileLimit + 1);
  switch (start.status) {
    case FileStart::Status::Missing:
      return {SealedContent::Status::Missing, {}};
    case FileStart::Status::Failed:
      return {SealedContent::Status::Unreadable, {}};
    case FileStart::Status::Read:
      break;
  }
  const std::string_view bytes = start.bytes;
  const std::optional<SealedHeader> header = ParseSealedHeader(bytes);
  if (!header || !IsSealedFileSize(bytes.size())) return {SealedContent::Status::Unreadable, {}};
  const std::optional<SealKey> key = KeyFor(password, header->salt, header->iterations);
  if (!key) return {SealedContent::Status::Unreadable, {}};
  // The header bytes are the associated data, so a changed header, like a wrong password or a
  // damaged body, makes Open fail.
  std::optional<std::string> plaintext =
      crypto_.Open(*key, header->nonce, bytes.substr(0, kSealedHeaderSize),
                   bytes.substr(kSealedHeaderSize));
  if (!plaintext) return {SealedContent::Status::Unreadable, {}};
  return {SealedContent::Status::Opened, std::move(*plaintext)};
}

FileWrite SealedFileStore::WriteSealed(const std::filesystem::path& file, const Text& password,
                                       const std::string& plaintext) {
  const FileWrite failed{FileFault::Other};
  // A bigger file could not be read back.
  if (!FitsSealedFile(plaintext.size())) return failed;

  // A file with a parsable header keeps its salt and iteration count even when its body could not
  // be opened; only a file without one takes the pending new-file salt.
  const std::optional<SealedHeader> kept = HeaderOf(file);
  SealedHeader header = kept.value_or(SealedHeader{});
  if (!kept) {
    const std::optional<SealSalt> salt = NewFileSalt(password);
    if (!salt) return failed;
    header.salt = *salt;
  }
  // A fresh random nonce on every write, since rewrites keep the same key.
  if (!crypto_.FillRandom(header.nonce.data(), header.nonce.size())) return failed;

  const std::optional<SealKey> key = KeyFor(password, header.salt, header.iterations);
  if (!key) return failed;
  std::string sealed = SealedHeaderBytes(header);
  const std::optional<std::string> body = crypto_.Seal(*key, header.nonce, sealed, plaintext);
  if (!body) return failed;
  sealed += *body;

  if (file.parent_path() == files_.UserDataDirectory()) files_.CreateFolder(file.parent_path());
  const FileWrite written = files_.ReplaceFile(file, sealed);
  // The next new file gets a salt of its own.
  if (written && !kept) newFileSalts_.erase(password);
  return written;
}

std::optional<SealKey> SealedFileStore::KeyFor(const Text& password, const SealSalt& salt,
                                               std::uint32_t iterations) {
  const KeyId id(password, salt, iterations);
  if (const auto found = keys_.find(id); found != keys_.end()) return found->second;
  std::optional<SealKey> key;
  // A derivation started by PrepareSealed is waited for and moved into keys_; a failed derivation
  // is not cached, so the next call derives again.
  if (auto derivation = keysBeingDerived_.find(id); derivation != keysBeingDerived_.end()) {
    key = derivation->second.get();
    keysBeingDerived_.erase(derivation);
  } else {
    key = crypto_.DeriveKey(password, salt, iterations);
  }
  if (key) keys_.emplace(id, *key);
  return key;
}

}  // namespace quenbo
