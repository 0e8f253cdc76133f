// The plain SHA-256 functions are deprecated in OpenSSL 3 in favour of EVP digests, whose
// context copies cost a third more here; they remain part of the library.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "files/pbkdf2.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <array>
#include <cstring>

namespace quenbo::linux_platform {

namespace {

constexpr std::size_t kBlockSize = 64;

// SHA-256 states after the HMAC key padded with 0x36 (inner) and 0x5C (outer).
struct HmacStates {
  SHA256_CTX inner;
  SHA256_CTX outer;
};

HmacStates StartHmac(const Text& password) {
  std::array<unsigned char, kBlockSize> key{};
  if (password.size() > kBlockSize) {
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key.data());
  } else {
    std::memcpy(key.data(), password.data(), password.size());
  }
  std::array<unsigned char, kBlockSize> pad{};
  HmacStates states;
  for (std::size_t i = 0; i < kBlockSize; ++i) pad[i] = key[i] ^ 0x36;
  SHA256_Init(&states.inner);
  SHA256_Update(&states.inner, pad.data(), pad.size());
  for (std::size_t i = 0; i < kBlockSize; ++i) pad[i] = key[i] ^ 0x5C;
  SHA256_Init(&states.outer);
  SHA256_Update(&states.outer, pad.data(), pad.size());
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(pad.data(), pad.size());
  return states;
}

// HMAC of the message given in up to two parts, into `out`.
void Hmac(const HmacStates& states, const unsigned char* first, std::size_t firstSize,
          const unsigned char* second, std::size_t secondSize, SealKey& out) {
  SHA256_CTX context = states.inner;
  SHA256_Update(&context, first, firstSize);
  if (secondSize > 0) SHA256_Update(&context, second, secondSize);
  SHA256_Final(out.data(), &context);
  context = states.outer;
  SHA256_Update(&context, out.data(), out.size());
  SHA256_Final(out.data(), &context);
  OPENSSL_cleanse(&context, sizeof context);
}

// A 32-byte message after the 64-byte padded key, laid out as the one block SHA-256 then
// compresses: the message, the 0x80 end mark, and the bit length (96 bytes) at the end.
struct DigestBlock {
  std::array<unsigned char, kBlockSize> bytes{};
  DigestBlock() {
    bytes[32] = 0x80;
    bytes[62] = (kBlockSize + 32) * 8 >> 8;
    bytes[63] = (kBlockSize + 32) * 8 & 0xFF;
  }
  // Compresses the block from `start`, in `context`, and writes the resulting digest into
  // `digest`'s message.
  void Digest(const SHA256_CTX& start, SHA256_CTX& context, DigestBlock& digest) const {
    context = start;
    SHA256_Transform(&context, bytes.data());
    for (std::size_t word = 0; word < 8; ++word) {
      for (std::size_t byte = 0; byte < 4; ++byte) {
        digest.bytes[word * 4 + byte] =
            static_cast<unsigned char>(context.h[word] >> (24 - 8 * byte));
      }
    }
  }
};

}  // namespace

SealKey Pbkdf2HmacSha256(const Text& password, const SealSalt& salt, std::uint32_t iterations) {
  HmacStates states = StartHmac(password);
  const unsigned char firstBlock[4] = {0, 0, 0, 1};
  SealKey key;
  Hmac(states, salt.data(), salt.size(), firstBlock, sizeof firstBlock, key);
  // Each later round hashes the 32 bytes of the one before: one compression for the inner hash
  // and one for the outer, with none of the general update's copying and padding.
  DigestBlock round;
  DigestBlock inner;
  SHA256_CTX context;
  std::memcpy(round.bytes.data(), key.data(), key.size());
  for (std::uint32_t i = 1; i < iterations; ++i) {
    round.Digest(states.inner, context, inner);
    inner.Digest(states.outer, context, round);
    for (std::size_t b = 0; b < key.size(); ++b) key[b] ^= round.bytes[b];
  }
  OPENSSL_cleanse(round.bytes.data(), round.bytes.size());
  OPENSSL_cleanse(inner.bytes.data(), inner.bytes.size());
  OPENSSL_cleanse(&context, sizeof context);
  OPENSSL_cleanse(&states, sizeof states);
  return key;
}

}  // namespace quenbo::linux_platform
