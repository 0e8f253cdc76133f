/*
 * Converts between a SealedHeader and its 40 bytes: the magic, a version byte, a key-derivation
 * byte, two zero bytes, the iteration count as four little-endian bytes at offset 8, then the salt
 * at kSealedSaltOffset and the nonce at kSealedNonceOffset.
 */
#include "store/sealed_header.h"

#include <algorithm>

namespace quenbo {

namespace {

constexpr std::string_view kMagic = "QNBS";
constexpr unsigned char kVersion = 1;
constexpr unsigned char kPbkdf2Sha256 = 1;
constexpr std::size_t kIterationsOffset = 8;

}  // namespace

std::optional<SealedHeader> ParseSealedHeader(std::string_view bytes) {
  if (bytes.size() < kSealedHeaderSize) return std::nullopt;
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  if (bytes.substr(0, kMagic.size()) != kMagic || byte(4) != kVersion ||
      byte(5) != kPbkdf2Sha256 || byte(6) != 0 || byte(7) != 0) {
    return std::nullopt;
  }
  SealedHeader header;
  // Example: bytes A0 86 01 00 at offsets 8 to 11 give 0x000186A0, that is 100000.
  header.iterations = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    header.iterations |= static_cast<std::uint32_t>(byte(kIterationsOffset + i)) << (8 * i);
  }
  // A zero count, or one above the limit, marks the file as damaged instead of letting a
  // derivation run for seconds.
  if (header.iterations == 0 || header.iterations > kSealedIterationLimit) return std::nullopt;
  for (std::size_t i = 0; i < header.salt.size(); ++i) header.salt[i] = byte(kSealedSaltOffset + i);
  for (std::size_t i = 0; i < header.nonce.size(); ++i) {
    header.nonce[i] = byte(kSealedNonceOffset + i);
  }
  return header;
}

std::string SealedHeaderBytes(const SealedHeader& header) {
  // Starting all zero also fills the two reserved bytes that ParseSealedHeader requires to be
  // zero.
  std::string bytes(kSealedHeaderSize, '\0');
  std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
  bytes[4] = static_cast<char>(kVersion);
  bytes[5] = static_cast<char>(kPbkdf2Sha256);
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[kIterationsOffset + i] = static_cast<char>((header.iterations >> (8 * i)) & 0xFF);
  }
  std::copy(header.salt.begin(), header.salt.end(), bytes.begin() + kSealedSaltOffset);
  std::copy(header.nonce.begin(), header.nonce.end(), bytes.begin() + kSealedNonceOffset);
  return bytes;
}

}  // namespace quenbo
