#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "store/sealed_header.h"
#include "model/text.h"

namespace quenbo::windows_platform {

// AES-256-GCM and PBKDF2-HMAC-SHA256 through CNG. Keys derived once are kept for the run, so
// the hundred opens of a load or a save pay for the derivation once.
class SealedCipher {
 public:
  SealedCipher() = default;
  ~SealedCipher();
  SealedCipher(const SealedCipher&) = delete;
  SealedCipher& operator=(const SealedCipher&) = delete;

  // The whole file: header (platform/sealed_header.h), ciphertext and tag. The header's nonce
  // is replaced by a fresh one.
  std::optional<std::string> Seal(SealedHeader header, const Text& password,
                                  const std::string& plaintext);
  // No value for a file that is damaged, cut or sealed under another password.
  std::optional<std::string> Open(const std::string& file, const Text& password);

  static bool FillRandom(unsigned char* bytes, std::size_t count);

 private:
  std::optional<SealKey> DerivedKey(const Text& password, const SealedHeader& header);

  std::map<std::tuple<Text, SealSalt, std::uint32_t>, SealKey> derivedKeys_;
};

}  // namespace quenbo::windows_platform
