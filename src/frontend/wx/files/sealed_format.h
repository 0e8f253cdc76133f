#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace quenbo::linux_frontend {

// The sealed file: a 40-byte header, the AES-256-GCM ciphertext and a 16-byte tag, exactly as
// src/platform/sealed-file-format.md lays it out.
constexpr std::size_t kSealedHeaderSize = 40;
constexpr std::size_t kSealedTagSize = 16;
constexpr std::size_t kSealedOverhead = kSealedHeaderSize + kSealedTagSize;
constexpr std::size_t kSealedFileLimit = 16 * 1024 * 1024;
constexpr std::uint32_t kSealedIterations = 100000;

using SealSalt = std::array<unsigned char, 16>;
using SealNonce = std::array<unsigned char, 12>;
using SealKey = std::array<unsigned char, 32>;

struct SealedHeader {
  std::uint32_t iterations = kSealedIterations;
  SealSalt salt{};
  SealNonce nonce{};
};

// The header at the start of the bytes, when every fixed field of it is valid.
std::optional<SealedHeader> ParseSealedHeader(std::string_view bytes);

// PBKDF2-HMAC-SHA256 over the password's bytes; empty on a library failure.
std::optional<SealKey> DeriveSealKey(const Text& password, const SealSalt& salt,
                                     std::uint32_t iterations);

// The whole file for the plaintext; empty on a library failure.
std::optional<std::string> Seal(const SealedHeader& header, const SealKey& key,
                                std::string_view plaintext);

// The plaintext of a whole file whose header has been parsed; empty when the tag check
// fails, and then no byte of the plaintext is kept.
std::optional<std::string> Unseal(std::string_view file, const SealKey& key);

// Fresh random salt or nonce; false when the system's generator fails.
bool FillRandom(unsigned char* bytes, std::size_t count);

}  // namespace quenbo::linux_frontend
