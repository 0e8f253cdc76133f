/*
 * Seals and opens the game's file with OpenSSL's AES-256-GCM. StartCipher builds the context that
 * Seal and Unseal share, from the key and the nonce stored in the header, and feeds the whole
 * header in as authenticated data. Seal writes header, ciphertext and tag in that order; Unseal
 * splits a file the same way and lets the final step check the tag. DeriveSealKey turns a password
 * into the key both take.
 */
#include "files/sealed_format.h"

// SHA256_Init, _Update and _Final are deprecated in OpenSSL 3 in favour of EVP_Digest*, whose
// contexts cannot be copied cheaply; the key derivation copies one on each of its iterations.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

#include "files/pbkdf2.h"

namespace quenbo::linux_platform {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL takes bytes as unsigned char; these views use the string's own storage.
const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// Starts an AES-256-GCM context with the key and the header's nonce and feeds it the header
// as additional authenticated data.
CipherContext StartCipher(bool encrypt, const SealKey& key, std::string_view header) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return context;
  // No IV length is set, so GCM's default of 12 bytes is read from this offset in the header.
  const unsigned char* nonce = Bytes(header) + kSealedNonceOffset;
  int length = 0;
  // A null output buffer makes this Update take the header as authenticated data only, so any
  // changed header byte makes Unseal's tag check fail.
  const bool started = EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(),
                                         nonce, encrypt ? 1 : 0) == 1 &&
                       EVP_CipherUpdate(context.get(), nullptr, &length, Bytes(header),
                                        static_cast<int>(header.size())) == 1;
  if (!started) context.reset();
  return context;
}

}  // namespace

std::optional<SealKey> DeriveSealKey(const Text& password, const SealSalt& salt,
                                     std::uint32_t iterations) {
  if (iterations == 0) return std::nullopt;
  return Pbkdf2HmacSha256(password, salt, iterations);
}

std::optional<std::string> Seal(const SealedHeader& header, const SealKey& key,
                                std::string_view plaintext) {
  std::string file = SealedHeaderBytes(header);
  CipherContext context = StartCipher(true, key, file);
  if (!context) return std::nullopt;
  // GCM output is as long as its input: for a 10-byte plaintext the file becomes the header, 10
  // ciphertext bytes and kSealedTagSize tag bytes, with the tag at out + 10.
  file.resize(kSealedHeaderSize + plaintext.size() + kSealedTagSize);
  unsigned char* out = Bytes(file) + kSealedHeaderSize;
  int written = 0;
  int finished = 0;
  const bool sealed = EVP_CipherUpdate(context.get(), out, &written, Bytes(plaintext),
                                       static_cast<int>(plaintext.size())) == 1 &&
                      EVP_CipherFinal_ex(context.get(), out + written, &finished) == 1 &&
                      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kSealedTagSize,
                                          out + plaintext.size()) == 1;
  if (!sealed) return std::nullopt;
  return file;
}

std::optional<std::string> Unseal(std::string_view file, const SealKey& key) {
  if (file.size() < kSealedOverhead) return std::nullopt;
  const std::string_view header = file.substr(0, kSealedHeaderSize);
  const std::string_view ciphertext = file.substr(kSealedHeaderSize, file.size() - kSealedOverhead);
  // Copied because the tag call takes a writable pointer.
  std::string tag(file.substr(file.size() - kSealedTagSize));
  CipherContext context = StartCipher(false, key, header);
  if (!context) return std::nullopt;
  std::string plaintext(ciphertext.size(), '\0');
  int written = 0;
  int finished = 0;
  // The tag must be set before the final step, which is where GCM checks it; Update has already
  // written unverified plaintext by then.
  const bool opened =
      EVP_CipherUpdate(context.get(), Bytes(plaintext), &written, Bytes(ciphertext),
                       static_cast<int>(ciphertext.size())) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kSealedTagSize, Bytes(tag)) == 1 &&
      EVP_CipherFinal_ex(context.get(), Bytes(plaintext) + written, &finished) == 1;
  if (!opened) {
    // Wipes the unverified bytes before the string is freed.
    OPENSSL_cleanse(plaintext.data(), plaintext.size());
    return std::nullopt;
  }
  return plaintext;
}

bool FillRandom(unsigned char* bytes, std::size_t count) {
  return RAND_bytes(bytes, static_cast<int>(count)) == 1;
}

}  // namespace quenbo::linux_platform
