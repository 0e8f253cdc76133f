/*
 * Builds and opens whole sealed files: the serialized header, the ciphertext and a
 * kSealedTagSize-byte tag. The header travels in the clear but is passed to GCM as associated
 * data, and the nonce is read from inside it, so any change to a header byte makes Open fail. Keys
 * come from PBKDF2 through DerivedKey, which keeps each one in derivedKeys_ under its password,
 * salt and iteration count until the destructor wipes them.
 */
#include "files/sealed_cipher.h"

#include <cstring>

#include "system/windows_api.h"
// needs windows.h first
#include <bcrypt.h>

namespace quenbo::windows_platform {

namespace {


bool Succeeded(NTSTATUS status) { return status >= 0; }

// Owns one CNG algorithm provider.
class Algorithm {
 public:
  Algorithm(const wchar_t* name, ULONG flags) {
    if (!Succeeded(BCryptOpenAlgorithmProvider(&handle_, name, nullptr, flags))) handle_ = nullptr;
  }
  ~Algorithm() {
    if (handle_) BCryptCloseAlgorithmProvider(handle_, 0);
  }
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// An AES-256-GCM key ready for BCryptEncrypt and BCryptDecrypt.
class GcmKey {
 public:
  explicit GcmKey(const SealKey& key) : aes_(BCRYPT_AES_ALGORITHM, 0) {
    if (!aes_.get()) return;
    // The property length counts the terminating wide NUL.
    if (!Succeeded(
            BCryptSetProperty(aes_.get(), BCRYPT_CHAINING_MODE,
                              reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_GCM)),
                              sizeof(BCRYPT_CHAIN_MODE_GCM), 0))) {
      return;
    }
    if (!Succeeded(BCryptGenerateSymmetricKey(aes_.get(), &handle_, nullptr, 0,
                                              const_cast<PUCHAR>(key.data()),
                                              static_cast<ULONG>(key.size()), 0))) {
      handle_ = nullptr;
    }
  }
  ~GcmKey() {
    if (handle_) BCryptDestroyKey(handle_);
  }
  GcmKey(const GcmKey&) = delete;
  GcmKey& operator=(const GcmKey&) = delete;
  BCRYPT_KEY_HANDLE get() const { return handle_; }

 private:
  Algorithm aes_;
  BCRYPT_KEY_HANDLE handle_ = nullptr;
};

// header must stay alive and unchanged while info is used: the nonce pointer is kSealedNonceOffset
// bytes into it and the whole header is the authenticated data.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO GcmInfo(std::string& header, unsigned char* tag) {
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  info.pbNonce = reinterpret_cast<PUCHAR>(header.data()) + kSealedNonceOffset;
  // GCM's standard nonce length.
  info.cbNonce = 12;
  info.pbAuthData = reinterpret_cast<PUCHAR>(header.data());
  info.cbAuthData = static_cast<ULONG>(kSealedHeaderSize);
  info.pbTag = tag;
  info.cbTag = static_cast<ULONG>(kSealedTagSize);
  return info;
}

// An empty std::string still has a buffer, which CNG wants even for no bytes.
PUCHAR BufferOf(std::string& bytes) {
  static_assert(sizeof(char) == sizeof(UCHAR));
  return reinterpret_cast<PUCHAR>(bytes.data());
}

}  // namespace

// Wipes every cached key before the map frees it.
SealedCipher::~SealedCipher() {
  for (auto& entry : derivedKeys_) SecureZeroMemory(entry.second.data(), entry.second.size());
}

bool SealedCipher::FillRandom(unsigned char* bytes, std::size_t count) {
  return Succeeded(
      BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

std::optional<SealKey> SealedCipher::DerivedKey(const Text& password,
                                                const SealedHeader& header) {
  // The nonce is not part of the id, so every seal and open under the same password, salt and
  // iterations shares one derivation.
  auto id = std::make_tuple(password, header.salt, header.iterations);
  if (auto known = derivedKeys_.find(id); known != derivedKeys_.end()) return known->second;

  Algorithm hmac(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  if (!hmac.get()) return std::nullopt;
  SealKey key{};
  // Copies because CNG takes writable pointers and password and header are const here.
  Text passwordBytes = password;
  SealSalt salt = header.salt;
  if (!Succeeded(BCryptDeriveKeyPBKDF2(hmac.get(), reinterpret_cast<PUCHAR>(passwordBytes.data()),
                                       static_cast<ULONG>(passwordBytes.size()), salt.data(),
                                       static_cast<ULONG>(salt.size()), header.iterations,
                                       key.data(), static_cast<ULONG>(key.size()), 0))) {
    return std::nullopt;
  }
  // Only a successful derivation is cached, so a failed one is tried again on the next call.
  derivedKeys_.emplace(std::move(id), key);
  return key;
}

// header is a copy, so the fresh nonce does not reach the caller's header.
std::optional<std::string> SealedCipher::Seal(SealedHeader header, const Text& password,
                                              const std::string& plaintext) {
  if (!FitsSealedFile(plaintext.size())) return std::nullopt;
  // The nonce is drawn before the header is serialized, so the bytes written and the bytes
  // authenticated carry the same fresh nonce.
  if (!FillRandom(header.nonce.data(), header.nonce.size())) return std::nullopt;
  std::optional<SealKey> keyBytes = DerivedKey(password, header);
  if (!keyBytes) return std::nullopt;
  GcmKey key(*keyBytes);
  if (!key.get()) return std::nullopt;

  std::string headerBytes = SealedHeaderBytes(header);
  std::array<unsigned char, kSealedTagSize> tag{};
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = GcmInfo(headerBytes, tag.data());
  std::string input = plaintext;
  std::string ciphertext(plaintext.size(), '\0');
  ULONG written = 0;
  NTSTATUS status =
      BCryptEncrypt(key.get(), BufferOf(input), static_cast<ULONG>(input.size()), &info, nullptr, 0,
                    BufferOf(ciphertext), static_cast<ULONG>(ciphertext.size()), &written, 0);
  // The plaintext copy is wiped whether or not encryption succeeded.
  SecureZeroMemory(input.data(), input.size());
  if (!Succeeded(status) || written != ciphertext.size()) return std::nullopt;
  // For n plaintext bytes the result is kSealedHeaderSize + n + kSealedTagSize bytes, the split
  // that Open undoes.
  return headerBytes + ciphertext + std::string(tag.begin(), tag.end());
}

std::optional<std::string> SealedCipher::Open(const std::string& file, const Text& password) {
  // A file whose size IsSealedFileSize refuses is turned away before any key is derived, which is
  // the costly step.
  if (!IsSealedFileSize(file.size())) return std::nullopt;
  std::optional<SealedHeader> header = ParseSealedHeader(file);
  if (!header) return std::nullopt;
  std::optional<SealKey> keyBytes = DerivedKey(password, *header);
  if (!keyBytes) return std::nullopt;
  GcmKey key(*keyBytes);
  if (!key.get()) return std::nullopt;

  std::string headerBytes = file.substr(0, kSealedHeaderSize);
  // A file of kSealedOverhead + n bytes carries n bytes of ciphertext, starting right after the
  // header, with the tag after them.
  std::size_t length = file.size() - kSealedOverhead;
  std::string ciphertext = file.substr(kSealedHeaderSize, length);
  std::array<unsigned char, kSealedTagSize> tag{};
  std::memcpy(tag.data(), file.data() + kSealedHeaderSize + length, tag.size());
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = GcmInfo(headerBytes, tag.data());
  std::string plaintext(length, '\0');
  ULONG written = 0;
  NTSTATUS status = BCryptDecrypt(
      key.get(), BufferOf(ciphertext), static_cast<ULONG>(ciphertext.size()), &info, nullptr, 0,
      BufferOf(plaintext), static_cast<ULONG>(plaintext.size()), &written, 0);
  // A wrong password, a changed header or a damaged ciphertext or tag all fail the tag check here.
  if (!Succeeded(status) || written != length) {
    // Some CNG versions leave the unauthenticated plaintext in the buffer.
    SecureZeroMemory(plaintext.data(), plaintext.size());
    return std::nullopt;
  }
  return plaintext;
}

}  // namespace quenbo::windows_platform
