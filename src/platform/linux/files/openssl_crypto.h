/*
 * Declares the Crypto port's implementation over OpenSSL, which holds no state. It provides
 * AES-256-GCM sealing and opening with associated data, PBKDF2-HMAC-SHA256 key derivation, random
 * bytes, memory wiping, and a drop in the calling thread's priority.
 */
#pragma once

#include "ports/crypto.h"

namespace quenbo::linux_platform {

// The sealed files' cryptography with OpenSSL, and our own PBKDF2 (files/pbkdf2.h).
class OpenSslCrypto final : public Crypto {
 public:
  // Loads OpenSSL's configuration and AES-256-GCM.
  void Ready() override;
  void LowerThisThreadsPriority() override;
  std::optional<SealKey> DeriveKey(const Text& password, const SealSalt& salt,
                                   std::uint32_t iterations) override;
  std::optional<std::string> Seal(const SealKey& key, const SealNonce& nonce,
                                  std::string_view associated,
                                  std::string_view plaintext) override;
  std::optional<std::string> Open(const SealKey& key, const SealNonce& nonce,
                                  std::string_view associated, std::string_view sealed) override;
  // Returns false when OpenSSL cannot supply the random bytes.
  bool FillRandom(unsigned char* bytes, std::size_t count) override;
  void Wipe(void* bytes, std::size_t count) override;
};

}  // namespace quenbo::linux_platform
