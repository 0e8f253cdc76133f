#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "store/sealed_header.h"
#include "model/text.h"

namespace quenbo::linux_platform {

// The cipher of the sealed file with OpenSSL: the header (platform/sealed_header.h), the
// AES-256-GCM ciphertext and a 16-byte tag, exactly as src/platform/sealed-file-format.md
// lays them out.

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

}  // namespace quenbo::linux_platform
