#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/text.h"

namespace quenbo::windows_frontend {

// The fixed header in front of a sealed file's ciphertext; it is also the authenticated data.
struct SealedHeader {
  static constexpr std::size_t kSize = 40;
  static constexpr std::size_t kTagSize = 16;
  static constexpr std::uint32_t kIterationsToday = 100000;
  static constexpr std::uint32_t kMaxIterations = 10000000;
  static constexpr std::size_t kMaxFileSize = 16u * 1024 * 1024;

  std::uint32_t iterations = kIterationsToday;
  std::array<unsigned char, 16> salt{};
  std::array<unsigned char, 12> nonce{};

  std::string Bytes() const;
  // No value unless the first kSize bytes are a header this program can read; what follows
  // them is not looked at.
  static std::optional<SealedHeader> Parse(const std::string& bytes);
};

// AES-256-GCM and PBKDF2-HMAC-SHA256 through CNG. Keys derived once are kept for the run, so
// the hundred opens of a load or a save pay for the derivation once.
class SealedCipher {
 public:
  SealedCipher() = default;
  ~SealedCipher();
  SealedCipher(const SealedCipher&) = delete;
  SealedCipher& operator=(const SealedCipher&) = delete;

  // The whole file: header, ciphertext and tag. The header's nonce is replaced by a fresh one.
  std::optional<std::string> Seal(SealedHeader header, const Text& password,
                                  const std::string& plaintext);
  // No value for a file that is damaged, cut or sealed under another password.
  std::optional<std::string> Open(const std::string& file, const Text& password);

  static bool FillRandom(unsigned char* bytes, std::size_t count);

 private:
  using Key = std::array<unsigned char, 32>;
  std::optional<Key> DerivedKey(const Text& password, const SealedHeader& header);

  std::map<std::tuple<Text, std::string, std::uint32_t>, Key> derivedKeys_;
};

}  // namespace quenbo::windows_frontend
