/*
 * Writes, parses and opens the same sealed format through OpenSSL: a 40-byte header, AES-256-GCM
 * ciphertext, then a 16-byte tag. The header is fed to GCM as authenticated data, and its nonce is
 * the cipher's nonce. Callers derive a key once with DeriveSealKey from the password and the
 * header's salt and iteration count, then pass it to Seal or Unseal. StartCipher is the setup that
 * the encrypting and decrypting paths share.
 */
#include "files/sealed_format.h"

// SHA256_Init, _Update and _Final are deprecated in OpenSSL 3 in favour of EVP_Digest*, whose
// contexts cannot be copied cheaply; the key derivation copies one on each of its iterations.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace quenbo::linux_frontend {

namespace {

// The offsets match the header layout: magic at 0, version at 4, derivation id at 5, zeros at 6
// and 7.
constexpr std::string_view kMagic = "QNBS";
constexpr unsigned char kVersion = 1;
constexpr unsigned char kPbkdf2Sha256 = 1;
constexpr std::uint32_t kIterationLimit = 10'000'000;
constexpr std::size_t kIterationsAt = 8;
constexpr std::size_t kSaltAt = 12;
constexpr std::size_t kNonceAt = 28;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// The iteration count is stored little-endian, so 100000 becomes A0 86 01 00 at offset 8.
std::string HeaderBytes(const SealedHeader& header) {
  std::string bytes(kSealedHeaderSize, '\0');
  std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
  bytes[4] = static_cast<char>(kVersion);
  bytes[5] = static_cast<char>(kPbkdf2Sha256);
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[kIterationsAt + i] = static_cast<char>((header.iterations >> (8 * i)) & 0xFF);
  }
  std::copy(header.salt.begin(), header.salt.end(), bytes.begin() + kSaltAt);
  std::copy(header.nonce.begin(), header.nonce.end(), bytes.begin() + kNonceAt);
  return bytes;
}

// Starts an AES-256-GCM context with the key and the header's nonce and feeds it the header
// as additional authenticated data.
CipherContext StartCipher(bool encrypt, const SealKey& key, std::string_view header) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return context;
  // The nonce is read from inside header, which must stay valid until EVP_CipherInit_ex and the
  // header update have run.
  const unsigned char* nonce = Bytes(header) + kNonceAt;
  int length = 0;
  const bool started = EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(),
                                         nonce, encrypt ? 1 : 0) == 1 &&
                       EVP_CipherUpdate(context.get(), nullptr, &length, Bytes(header),
                                        static_cast<int>(header.size())) == 1;
  // Any failed step returns a null context, and each caller treats that as failure.
  if (!started) context.reset();
  return context;
}

}  // namespace

// Rejects short input, other magic bytes, other ids, non-zero reserved bytes, and counts of 0 or
// above the limit; bytes after the header are ignored.
std::optional<SealedHeader> ParseSealedHeader(std::string_view bytes) {
  if (bytes.size() < kSealedHeaderSize) return std::nullopt;
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  if (bytes.substr(0, kMagic.size()) != kMagic || byte(4) != kVersion || byte(5) != kPbkdf2Sha256 ||
      byte(6) != 0 || byte(7) != 0) {
    return std::nullopt;
  }
  SealedHeader header;
  header.iterations = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    header.iterations |= static_cast<std::uint32_t>(byte(kIterationsAt + i)) << (8 * i);
  }
  if (header.iterations == 0 || header.iterations > kIterationLimit) return std::nullopt;
  std::copy_n(Bytes(bytes) + kSaltAt, header.salt.size(), header.salt.begin());
  std::copy_n(Bytes(bytes) + kNonceAt, header.nonce.size(), header.nonce.begin());
  return header;
}

// PBKDF2-HMAC-SHA256 for a key of one hash's length, as RFC 8018 defines it and as
// PKCS5_PBKDF2_HMAC computes it, at less than half its cost: the HMAC key's inner and outer
// blocks are hashed once, and each iteration goes on from copies of those states.
std::optional<SealKey> DeriveSealKey(const Text& password, const SealSalt& salt,
                                     std::uint32_t iterations) {
  // As HMAC requires, a password longer than SHA-256's 64-byte block is hashed down to 32 bytes,
  // and a shorter one is zero-padded.
  std::array<unsigned char, SHA256_CBLOCK> hmacKey{};
  if (password.size() > hmacKey.size()) {
    SHA256(Bytes(password), password.size(), hmacKey.data());
  } else {
    std::copy(password.begin(), password.end(), hmacKey.begin());
  }
  const auto started = [&hmacKey](unsigned char pad) {
    std::array<unsigned char, SHA256_CBLOCK> block;
    std::transform(hmacKey.begin(), hmacKey.end(), block.begin(),
                   [pad](unsigned char byte) { return byte ^ pad; });
    SHA256_CTX state;
    SHA256_Init(&state);
    SHA256_Update(&state, block.data(), block.size());
    OPENSSL_cleanse(block.data(), block.size());
    return state;
  };
  // 0x36 and 0x5c are HMAC's inner and outer pads; these states have already absorbed the padded
  // key block.
  SHA256_CTX inner = started(0x36);
  SHA256_CTX outer = started(0x5c);
  OPENSSL_cleanse(hmacKey.data(), hmacKey.size());

  SealKey u;
  // u = HMAC(the message's parts).
  const auto hmac = [&](const auto&... parts) {
    // Copying the saved inner state skips re-hashing the key block on every round.
    SHA256_CTX state = inner;
    (SHA256_Update(&state, parts.data(), parts.size()), ...);
    SHA256_Final(u.data(), &state);
    state = outer;
    SHA256_Update(&state, u.data(), u.size());
    SHA256_Final(u.data(), &state);
    OPENSSL_cleanse(&state, sizeof state);
  };
  // U1 = HMAC(salt, block number 1), U(n) = HMAC(U(n-1)); the key is U1 ^ U2 ^ ... ^ U(count).
  constexpr std::array<unsigned char, 4> kFirstBlock = {0, 0, 0, 1};
  // A 32-byte key is one SHA-256 output, so only block number 1, big-endian, is needed.
  hmac(salt, kFirstBlock);
  SealKey key = u;
  // Runs iterations - 1 more rounds; with 1, or with 0, the key is just U1.
  for (std::uint32_t round = 2; round <= iterations; ++round) {
    hmac(u);
    std::transform(key.begin(), key.end(), u.begin(), key.begin(), std::bit_xor<>());
  }
  OPENSSL_cleanse(u.data(), u.size());
  OPENSSL_cleanse(&inner, sizeof inner);
  OPENSSL_cleanse(&outer, sizeof outer);
  return key;
}

std::optional<std::string> Seal(const SealedHeader& header, const SealKey& key,
                                std::string_view plaintext) {
  std::string file = HeaderBytes(header);
  // The header has already been fed to the context here, so resizing file afterwards does not
  // affect the nonce or the authenticated data.
  CipherContext context = StartCipher(true, key, file);
  if (!context) return std::nullopt;
  // GCM output is as long as its input, so the ciphertext fills 40 up to 40 + n and the tag
  // follows. A 10-byte plaintext makes a 66-byte file.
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
  // The header is not parsed here; its raw bytes serve as nonce source and authenticated data, so
  // any change to them fails the tag check.
  const std::string_view ciphertext = file.substr(kSealedHeaderSize, file.size() - kSealedOverhead);
  std::string tag(file.substr(file.size() - kSealedTagSize));
  CipherContext context = StartCipher(false, key, header);
  if (!context) return std::nullopt;
  std::string plaintext(ciphertext.size(), '\0');
  int written = 0;
  int finished = 0;
  const bool opened =
      EVP_CipherUpdate(context.get(), Bytes(plaintext), &written, Bytes(ciphertext),
                       static_cast<int>(ciphertext.size())) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kSealedTagSize, Bytes(tag)) == 1 &&
      EVP_CipherFinal_ex(context.get(), Bytes(plaintext) + written, &finished) == 1;
  if (!opened) {
    // The plaintext is already decrypted before the tag is checked, so it is wiped when the check
    // fails.
    OPENSSL_cleanse(plaintext.data(), plaintext.size());
    return std::nullopt;
  }
  return plaintext;
}

bool FillRandom(unsigned char* bytes, std::size_t count) {
  // RAND_bytes returns 1 only on success.
  return RAND_bytes(bytes, static_cast<int>(count)) == 1;
}

}  // namespace quenbo::linux_frontend
