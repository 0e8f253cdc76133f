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

}  // namespace

SealKey Pbkdf2HmacSha256(const Text& password, const SealSalt& salt, std::uint32_t iterations) {
  HmacStates states = StartHmac(password);
  const unsigned char firstBlock[4] = {0, 0, 0, 1};
  SealKey round;
  Hmac(states, salt.data(), salt.size(), firstBlock, sizeof firstBlock, round);
  SealKey key = round;
  for (std::uint32_t i = 1; i < iterations; ++i) {
    Hmac(states, round.data(), round.size(), nullptr, 0, round);
    for (std::size_t b = 0; b < key.size(); ++b) key[b] ^= round[b];
  }
  OPENSSL_cleanse(round.data(), round.size());
  OPENSSL_cleanse(&states, sizeof states);
  return key;
}

}  // namespace quenbo::linux_platform
