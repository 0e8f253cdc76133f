#pragma once

#include <cstdint>

#include "model/text.h"
#include "ports/crypto.h"

namespace quenbo::linux_platform {

// PBKDF2-HMAC-SHA256 for a 32-byte key (one block), byte for byte what PKCS5_PBKDF2_HMAC
// gives. OpenSSL 3 sets up its HMAC afresh on each of the 100,000 rounds, which is half the
// cost of opening the rankings; here the hash states after the two padded keys are computed
// once, and each round is two bare compressions from them.
SealKey Pbkdf2HmacSha256(const Text& password, const SealSalt& salt, std::uint32_t iterations);

}  // namespace quenbo::linux_platform
