#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ports/crypto.h"

namespace quenbo {

// The fixed part of a sealed file that every front end reads and writes alike, with the limits
// beyond which a file is taken as damaged (sealed-file-format.md lays it out). Ranking files
// are a few kilobytes: anything far larger, or a key derivation that would take seconds, is
// no file of ours and must not delay the start.
constexpr std::size_t kSealedHeaderSize = 40;
constexpr std::size_t kSealedTagSize = kSealTagSize;
constexpr std::size_t kSealedOverhead = kSealedHeaderSize + kSealedTagSize;
constexpr std::size_t kSealedFileLimit = 1024 * 1024;
constexpr std::uint32_t kSealedIterationLimit = 1'000'000;
constexpr std::uint32_t kSealedIterationsOfNewFiles = 100'000;
constexpr std::size_t kSealedSaltOffset = 12;
constexpr std::size_t kSealedNonceOffset = 28;

struct SealedHeader {
  std::uint32_t iterations = kSealedIterationsOfNewFiles;
  SealSalt salt{};
  SealNonce nonce{};
};

// The header at the start of the bytes when every fixed field of it is valid and its
// iteration count lies within the limit; what follows it is not looked at.
std::optional<SealedHeader> ParseSealedHeader(std::string_view bytes);

// The 40 header bytes, which are also the additional authenticated data.
std::string SealedHeaderBytes(const SealedHeader& header);

// Whether a whole file of this size can be a sealed file.
constexpr bool IsSealedFileSize(std::size_t size) {
  return size >= kSealedOverhead && size <= kSealedFileLimit;
}

// Whether a plaintext of this size still makes a file within the limit.
constexpr bool FitsSealedFile(std::size_t plaintextSize) {
  return plaintextSize <= kSealedFileLimit - kSealedOverhead;
}

}  // namespace quenbo
