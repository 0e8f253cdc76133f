/*
 * Wraps CNG for the sealing primitives: PBKDF2-HMAC-SHA256 key derivation, AES-GCM sealing and
 * opening, system random bytes and wiping. Each Seal or Open builds its own provider and key
 * through the scoped Algorithm and GcmKey wrappers, which release them when the call returns, so
 * no state is kept between calls. A sealed value is the ciphertext followed by a kSealTagSize-byte
 * tag, and Open splits it the same way.
 */
#include "files/cng_crypto.h"

#include "system/windows_api.h"
// needs windows.h first
#include <bcrypt.h>

namespace quenbo::windows_platform {

namespace {

// Any non-negative NTSTATUS, informational ones included, counts as success.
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
    // On any failure handle_ stays null and get() reports it, so callers need only test the key.
    if (!aes_.get()) return;
    // The property length counts the terminating wide NUL.
    if (!Succeeded(
            BCryptSetProperty(aes_.get(), BCRYPT_CHAINING_MODE,
                              reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_GCM)),
                              sizeof(BCRYPT_CHAIN_MODE_GCM), 0))) {
      return;
    }
    // The chaining mode is set on the provider first so that the key generated from it runs in
    // GCM.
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
  // Declared before handle_, so the key is destroyed in the destructor body before the provider it
  // came from is closed.
  Algorithm aes_;
  BCRYPT_KEY_HANDLE handle_ = nullptr;
};

// Buffers CNG may read but, being an old C interface, takes as writable.
PUCHAR Writable(const void* bytes) { return static_cast<PUCHAR>(const_cast<void*>(bytes)); }

// The pointers refer into the caller's nonce, associated data and tag, which must outlive every
// use of the result; BCryptEncrypt writes the tag there, BCryptDecrypt reads the expected one from
// there.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO GcmInfo(const SealNonce& nonce, std::string_view associated,
                                              unsigned char* tag) {
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  info.pbNonce = Writable(nonce.data());
  info.cbNonce = static_cast<ULONG>(nonce.size());
  info.pbAuthData = Writable(associated.data());
  info.cbAuthData = static_cast<ULONG>(associated.size());
  info.pbTag = tag;
  info.cbTag = static_cast<ULONG>(kSealTagSize);
  return info;
}

// CNG wants a buffer even for no bytes, which an empty view may not have.
PUCHAR BufferOf(std::string_view bytes) {
  // Static, so the pointer stays valid after the call.
  static const unsigned char kNothing = 0;
  return Writable(bytes.empty() ? &kNothing : static_cast<const void*>(bytes.data()));
}

}  // namespace

std::optional<SealKey> CngCrypto::DeriveKey(const Text& password, const SealSalt& salt,
                                            std::uint32_t iterations) {
  Algorithm hmac(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  if (!hmac.get()) return std::nullopt;
  SealKey key{};
  // The derived length is the size of SealKey; an empty password still passes a valid pointer with
  // a length of zero.
  if (!Succeeded(BCryptDeriveKeyPBKDF2(hmac.get(), BufferOf(password),
                                       static_cast<ULONG>(password.size()), Writable(salt.data()),
                                       static_cast<ULONG>(salt.size()), iterations, key.data(),
                                       static_cast<ULONG>(key.size()), 0))) {
    return std::nullopt;
  }
  return key;
}

std::optional<std::string> CngCrypto::Seal(const SealKey& keyBytes, const SealNonce& nonce,
                                            std::string_view associated,
                                            std::string_view plaintext) {
  GcmKey key(keyBytes);
  if (!key.get()) return std::nullopt;
  std::string sealed(plaintext.size() + kSealTagSize, '\0');
  // With a 10-byte plaintext and, say, a 16-byte tag, sealed is 26 bytes: ciphertext at 0 to 9,
  // tag written from 10.
  auto* tag = reinterpret_cast<unsigned char*>(sealed.data()) + plaintext.size();
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = GcmInfo(nonce, associated, tag);
  ULONG written = 0;
  const NTSTATUS status = BCryptEncrypt(
      key.get(), BufferOf(plaintext), static_cast<ULONG>(plaintext.size()), &info, nullptr, 0,
      BufferOf(sealed), static_cast<ULONG>(plaintext.size()), &written, 0);
  // GCM output is as long as its input, so any other count means failure.
  if (!Succeeded(status) || written != plaintext.size()) return std::nullopt;
  return sealed;
}

std::optional<std::string> CngCrypto::Open(const SealKey& keyBytes, const SealNonce& nonce,
                                            std::string_view associated,
                                            std::string_view sealed) {
  // A value shorter than the tag cannot hold one; a value exactly the tag's size opens to an empty
  // plaintext.
  if (sealed.size() < kSealTagSize) return std::nullopt;
  GcmKey key(keyBytes);
  if (!key.get()) return std::nullopt;
  const std::string_view ciphertext = sealed.substr(0, sealed.size() - kSealTagSize);
  // Copied into a string of its own because GcmInfo takes a writable pointer.
  std::string tag(sealed.substr(ciphertext.size()));
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info =
      GcmInfo(nonce, associated, reinterpret_cast<unsigned char*>(tag.data()));
  std::string plaintext(ciphertext.size(), '\0');
  ULONG written = 0;
  const NTSTATUS status = BCryptDecrypt(
      key.get(), BufferOf(ciphertext), static_cast<ULONG>(ciphertext.size()), &info, nullptr, 0,
      BufferOf(plaintext), static_cast<ULONG>(plaintext.size()), &written, 0);
  if (!Succeeded(status) || written != ciphertext.size()) {
    // Some CNG versions leave the unauthenticated plaintext in the buffer.
    SecureZeroMemory(plaintext.data(), plaintext.size());
    return std::nullopt;
  }
  return plaintext;
}

bool CngCrypto::FillRandom(unsigned char* bytes, std::size_t count) {
  return Succeeded(
      BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

void CngCrypto::Wipe(void* bytes, std::size_t count) { SecureZeroMemory(bytes, count); }

}  // namespace quenbo::windows_platform
