#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/text.h"

namespace quenbo {

using SealSalt = std::array<unsigned char, 16>;
using SealNonce = std::array<unsigned char, 12>;
using SealKey = std::array<unsigned char, 32>;
constexpr std::size_t kSealTagSize = 16;

// The cryptographic primitives of the sealed files, from the system's own library. Every
// call may come from any thread.
class Crypto {
 public:
  virtual ~Crypto() = default;

  // Loads what the first seal or open would otherwise load (a library's configuration, the
  // cipher): worth doing on a thread that runs beside the window being built.
  virtual void Ready() {}
  // Called first on a thread that derives a key before anyone waits for it: the thread then gives
  // way to the rest of the program (a window being built, and the replies it waits for from the
  // display and the accessibility bus), and takes the processor they leave free.
  virtual void LowerThisThreadsPriority() {}

  // PBKDF2-HMAC-SHA256 over the password's bytes; none on a library failure.
  virtual std::optional<SealKey> DeriveKey(const Text& password, const SealSalt& salt,
                                           std::uint32_t iterations) = 0;
  // AES-256-GCM: the ciphertext followed by the 16-byte tag, which also covers `associated`.
  virtual std::optional<std::string> Seal(const SealKey& key, const SealNonce& nonce,
                                          std::string_view associated,
                                          std::string_view plaintext) = 0;
  // The plaintext of a ciphertext followed by its tag; none when the tag does not match, and
  // then no byte of the plaintext is kept.
  virtual std::optional<std::string> Open(const SealKey& key, const SealNonce& nonce,
                                          std::string_view associated,
                                          std::string_view sealed) = 0;
  // Fresh random bytes; false when the system's generator fails.
  virtual bool FillRandom(unsigned char* bytes, std::size_t count) = 0;
  // Overwrites secret bytes in a way the compiler may not leave out.
  virtual void Wipe(void* bytes, std::size_t count) = 0;
};

}  // namespace quenbo
