/*
 * Seals records with AES-256-GCM through OpenSSL's EVP interface. A sealed record is the
 * ciphertext followed by the tag, and the associated data is authenticated but not stored.
 * StartCipher sets up a context for either direction, and Seal and Open build on it. Key
 * derivation is handed to the PBKDF2 routine, while randomness and wiping go straight to OpenSSL.
 */
#include "files/openssl_crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "files/pbkdf2.h"

namespace quenbo::linux_platform {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// Starts an AES-256-GCM context with the key and the nonce and feeds it the associated data.
CipherContext StartCipher(bool encrypt, const SealKey& key, const SealNonce& nonce,
                          std::string_view associated) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return context;
  int length = 0;
  // Associated data is fed with a null output buffer, which GCM takes as data to authenticate
  // only.
  const bool started = EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(),
                                         nonce.data(), encrypt ? 1 : 0) == 1 &&
                       EVP_CipherUpdate(context.get(), nullptr, &length, Bytes(associated),
                                        static_cast<int>(associated.size())) == 1;
  // A failed step resets the context, so callers only need to test it for null.
  if (!started) context.reset();
  return context;
}

}  // namespace

// Builds and drops a decrypting context so that OpenSSL's first-use setup happens here. The key
// and nonce are never used on any data.
void OpenSslCrypto::Ready() { StartCipher(false, SealKey{}, SealNonce{}, {}); }

void OpenSslCrypto::LowerThisThreadsPriority() {
  // Ten steps down still leaves the thread a tenth of a processor others keep busy, so a start
  // that waits for the key is never stalled for long. Linux keeps the nice value per thread, and
  // an unprivileged thread cannot raise it again: fit for a thread that ends with its key.
  constexpr int kSteps = 10;
  constexpr int kLowest = 19;
  const pid_t thread = gettid();
  // getpriority may legitimately return -1, so errno is cleared first and checked instead of the
  // result.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
  if (errno != 0) return;
  // The value is capped at 19: a nice value of 0 becomes 10, and 15 becomes 19.
  setpriority(PRIO_PROCESS, static_cast<id_t>(thread), std::min(nice + kSteps, kLowest));
}

std::optional<SealKey> OpenSslCrypto::DeriveKey(const Text& password, const SealSalt& salt,
                                                std::uint32_t iterations) {
  // Zero rounds give no key at all rather than a derived one.
  if (iterations == 0) return std::nullopt;
  return Pbkdf2HmacSha256(password, salt, iterations);
}

std::optional<std::string> OpenSslCrypto::Seal(const SealKey& key, const SealNonce& nonce,
                                               std::string_view associated,
                                               std::string_view plaintext) {
  CipherContext context = StartCipher(true, key, nonce, associated);
  if (!context) return std::nullopt;
  // In GCM the ciphertext is as long as the plaintext, so the tag is placed right after it.
  std::string sealed(plaintext.size() + kSealTagSize, '\0');
  int written = 0;
  int finished = 0;
  const bool done = EVP_CipherUpdate(context.get(), Bytes(sealed), &written, Bytes(plaintext),
                                     static_cast<int>(plaintext.size())) == 1 &&
                    EVP_CipherFinal_ex(context.get(), Bytes(sealed) + written, &finished) == 1 &&
                    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kSealTagSize,
                                        Bytes(sealed) + plaintext.size()) == 1;
  if (!done) return std::nullopt;
  return sealed;
}

std::optional<std::string> OpenSslCrypto::Open(const SealKey& key, const SealNonce& nonce,
                                               std::string_view associated,
                                               std::string_view sealed) {
  // A record too short to hold a tag is not a sealed record.
  if (sealed.size() < kSealTagSize) return std::nullopt;
  const std::string_view ciphertext = sealed.substr(0, sealed.size() - kSealTagSize);
  // The tag is copied because the tag call takes a writable pointer.
  std::string tag(sealed.substr(ciphertext.size()));
  CipherContext context = StartCipher(false, key, nonce, associated);
  if (!context) return std::nullopt;
  std::string plaintext(ciphertext.size(), '\0');
  int written = 0;
  int finished = 0;
  const bool opened =
      EVP_CipherUpdate(context.get(), Bytes(plaintext), &written, Bytes(ciphertext),
                       static_cast<int>(ciphertext.size())) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kSealTagSize, Bytes(tag)) == 1 &&
      EVP_CipherFinal_ex(context.get(), Bytes(plaintext) + written, &finished) == 1;
  if (!opened) {
    // Bytes decrypted from a record that failed authentication are wiped before they are dropped.
    OPENSSL_cleanse(plaintext.data(), plaintext.size());
    return std::nullopt;
  }
  return plaintext;
}

bool OpenSslCrypto::FillRandom(unsigned char* bytes, std::size_t count) {
  return RAND_bytes(bytes, static_cast<int>(count)) == 1;
}

void OpenSslCrypto::Wipe(void* bytes, std::size_t count) { OPENSSL_cleanse(bytes, count); }

}  // namespace quenbo::linux_platform
