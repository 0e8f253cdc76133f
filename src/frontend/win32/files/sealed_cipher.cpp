/*
 * Seals and opens files with AES-256-GCM under a key that PBKDF2-HMAC-SHA256 derives from a
 * password, all through Windows CNG. A sealed file is a 40-byte header, then the ciphertext, then
 * a 16-byte tag. The header holds four magic bytes, the format and derivation ids, two zero bytes,
 * the iteration count, the salt and the nonce. The whole header is the authenticated data, so
 * changing any byte of it makes Open fail. Seal and Open both get the key from DerivedKey, which
 * caches it per password, salt and iteration count, wrap it in a GcmKey for a single call, and
 * point the mode info into their own header copy with GcmInfo.
 */
#include "files/sealed_cipher.h"

#include <cstring>

#include "windows_api.h"
// needs windows.h first
#include <bcrypt.h>

namespace quenbo::windows_frontend {

namespace {

// Four bytes with no terminating NUL; Bytes and Parse copy and compare exactly four.
constexpr char kMagic[4] = {'Q', 'N', 'B', 'S'};
constexpr unsigned char kFormatVersion = 1;
constexpr unsigned char kPbkdf2HmacSha256 = 1;

// NTSTATUS success and informational codes are non-negative, and errors are negative.
bool Succeeded(NTSTATUS status) { return status >= 0; }

// Writes the low byte first, into bytes that must already exist at [at, at+4); 100000 (0x000186A0)
// becomes A0 86 01 00.
void PutLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Reads from the high byte down, so A0 86 01 00 gives back 0x000186A0, which is 100000.
std::uint32_t LittleEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Owns one CNG algorithm provider.
class Algorithm {
 public:
  // When opening fails the handle stays null, and every user checks get() before going on.
  Algorithm(const wchar_t* name, ULONG flags) {
    if (!Succeeded(BCryptOpenAlgorithmProvider(&handle_, name, nullptr, flags))) handle_ = nullptr;
  }
  ~Algorithm() {
    if (handle_) BCryptCloseAlgorithmProvider(handle_, 0);
  }
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// An AES-256-GCM key ready for BCryptEncrypt and BCryptDecrypt.
class GcmKey {
 public:
  // aes_ is built first, since a key can only be generated from an open provider. Members are
  // destroyed after the destructor body, so the key is always destroyed before its provider is
  // closed.
  explicit GcmKey(const std::array<unsigned char, 32>& key) : aes_(BCRYPT_AES_ALGORITHM, 0) {
    if (!aes_.get()) return;
    // The property length counts the terminating wide NUL.
    if (!Succeeded(
            BCryptSetProperty(aes_.get(), BCRYPT_CHAINING_MODE,
                              reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_GCM)),
                              sizeof(BCRYPT_CHAIN_MODE_GCM), 0))) {
      return;
    }
    // A null key-object buffer of size 0 lets CNG allocate the key object itself.
    if (!Succeeded(BCryptGenerateSymmetricKey(aes_.get(), &handle_, nullptr, 0,
                                              const_cast<PUCHAR>(key.data()),
                                              static_cast<ULONG>(key.size()), 0))) {
      handle_ = nullptr;
    }
  }
  ~GcmKey() {
    if (handle_) BCryptDestroyKey(handle_);
  }
  GcmKey(const GcmKey&) = delete;
  GcmKey& operator=(const GcmKey&) = delete;
  BCRYPT_KEY_HANDLE get() const { return handle_; }

 private:
  Algorithm aes_;
  BCRYPT_KEY_HANDLE handle_ = nullptr;
};

// The returned struct points into header and tag, so both must outlive the encrypt or decrypt
// call. The nonce is the header's last 12 bytes, at offset 28, and the authenticated data is all
// 40 header bytes, nonce included.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO GcmInfo(std::string& header, unsigned char* tag) {
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  info.pbNonce = reinterpret_cast<PUCHAR>(header.data()) + 28;
  info.cbNonce = 12;
  info.pbAuthData = reinterpret_cast<PUCHAR>(header.data());
  info.cbAuthData = static_cast<ULONG>(SealedHeader::kSize);
  // On encrypt CNG writes the tag here; on decrypt it reads the expected tag from here.
  info.pbTag = tag;
  info.cbTag = static_cast<ULONG>(SealedHeader::kTagSize);
  return info;
}

// An empty std::string still has a buffer, which CNG wants even for no bytes.
PUCHAR BufferOf(std::string& bytes) {
  static_assert(sizeof(char) == sizeof(UCHAR));
  return reinterpret_cast<PUCHAR>(bytes.data());
}

}  // namespace

// The layout is magic at 0, version at 4, derivation id at 5, zeros at 6 and 7, little-endian
// iterations at 8, salt at 12 and nonce at 28, for 40 bytes in all.
std::string SealedHeader::Bytes() const {
  std::string bytes(kSize, '\0');
  std::memcpy(bytes.data(), kMagic, 4);
  bytes[4] = static_cast<char>(kFormatVersion);
  bytes[5] = static_cast<char>(kPbkdf2HmacSha256);
  PutLittleEndian32(bytes, 8, iterations);
  std::memcpy(bytes.data() + 12, salt.data(), salt.size());
  std::memcpy(bytes.data() + 28, nonce.data(), nonce.size());
  return bytes;
}

std::optional<SealedHeader> SealedHeader::Parse(const std::string& file) {
  if (file.size() < kSize) return std::nullopt;
  if (std::memcmp(file.data(), kMagic, 4) != 0) return std::nullopt;
  if (static_cast<unsigned char>(file[4]) != kFormatVersion ||
      static_cast<unsigned char>(file[5]) != kPbkdf2HmacSha256 || file[6] != 0 || file[7] != 0) {
    return std::nullopt;
  }
  SealedHeader header;
  header.iterations = LittleEndian32(file, 8);
  // Bounding the count keeps a file from asking for a derivation of up to 2^32 - 1 rounds.
  if (header.iterations == 0 || header.iterations > kMaxIterations) return std::nullopt;
  std::memcpy(header.salt.data(), file.data() + 12, header.salt.size());
  std::memcpy(header.nonce.data(), file.data() + 28, header.nonce.size());
  return header;
}

SealedCipher::~SealedCipher() {
  // Wipes every cached key before the map frees its memory.
  for (auto& entry : derivedKeys_) SecureZeroMemory(entry.second.data(), entry.second.size());
}

bool SealedCipher::FillRandom(unsigned char* bytes, std::size_t count) {
  return Succeeded(
      BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

std::optional<SealedCipher::Key> SealedCipher::DerivedKey(const Text& password,
                                                          const SealedHeader& header) {
  // Salt and iteration count are part of the cache key, so the same password with a different salt
  // gets a derivation of its own.
  auto id = std::make_tuple(password, std::string(header.salt.begin(), header.salt.end()),
                            header.iterations);
  if (auto known = derivedKeys_.find(id); known != derivedKeys_.end()) return known->second;

  Algorithm hmac(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  if (!hmac.get()) return std::nullopt;
  Key key{};
  // CNG takes non-const buffers, so the password and salt are copied first.
  Text passwordBytes = password;
  std::array<unsigned char, 16> salt = header.salt;
  if (!Succeeded(BCryptDeriveKeyPBKDF2(hmac.get(), reinterpret_cast<PUCHAR>(passwordBytes.data()),
                                       static_cast<ULONG>(passwordBytes.size()), salt.data(),
                                       static_cast<ULONG>(salt.size()), header.iterations,
                                       key.data(), static_cast<ULONG>(key.size()), 0))) {
    return std::nullopt;
  }
  derivedKeys_.emplace(std::move(id), key);
  return key;
}

std::optional<std::string> SealedCipher::Seal(SealedHeader header, const Text& password,
                                              const std::string& plaintext) {
  // Keeps the sealed file within the size that Open accepts.
  if (plaintext.size() + SealedHeader::kSize + SealedHeader::kTagSize > SealedHeader::kMaxFileSize)
    return std::nullopt;
  // Each seal gets a fresh nonce while the salt stays as given, so repeated saves under one
  // password reuse the cached key.
  if (!FillRandom(header.nonce.data(), header.nonce.size())) return std::nullopt;
  std::optional<Key> keyBytes = DerivedKey(password, header);
  if (!keyBytes) return std::nullopt;
  GcmKey key(*keyBytes);
  if (!key.get()) return std::nullopt;

  // Built only after the nonce is filled, because GcmInfo reads the nonce from these bytes.
  std::string headerBytes = header.Bytes();
  std::array<unsigned char, SealedHeader::kTagSize> tag{};
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = GcmInfo(headerBytes, tag.data());
  // This copy of the plaintext is wiped once encryption is done.
  std::string input = plaintext;
  std::string ciphertext(plaintext.size(), '\0');
  ULONG written = 0;
  NTSTATUS status =
      BCryptEncrypt(key.get(), BufferOf(input), static_cast<ULONG>(input.size()), &info, nullptr, 0,
                    BufferOf(ciphertext), static_cast<ULONG>(ciphertext.size()), &written, 0);
  SecureZeroMemory(input.data(), input.size());
  if (!Succeeded(status) || written != ciphertext.size()) return std::nullopt;
  // With a 10-byte plaintext this gives 40 + 10 + 16 = 66 bytes.
  return headerBytes + ciphertext + std::string(tag.begin(), tag.end());
}

std::optional<std::string> SealedCipher::Open(const std::string& file, const Text& password) {
  // At least 56 bytes, the header plus the tag; an empty plaintext seals to exactly that size.
  if (file.size() < SealedHeader::kSize + SealedHeader::kTagSize ||
      file.size() > SealedHeader::kMaxFileSize) {
    return std::nullopt;
  }
  std::optional<SealedHeader> header = SealedHeader::Parse(file);
  if (!header) return std::nullopt;
  std::optional<Key> keyBytes = DerivedKey(password, *header);
  if (!keyBytes) return std::nullopt;
  GcmKey key(*keyBytes);
  if (!key.get()) return std::nullopt;

  std::string headerBytes = file.substr(0, SealedHeader::kSize);
  // For a 100-byte file, length is 100 - 40 - 16 = 44 bytes of ciphertext.
  std::size_t length = file.size() - SealedHeader::kSize - SealedHeader::kTagSize;
  std::string ciphertext = file.substr(SealedHeader::kSize, length);
  std::array<unsigned char, SealedHeader::kTagSize> tag{};
  // The tag is the file's last 16 bytes.
  std::memcpy(tag.data(), file.data() + SealedHeader::kSize + length, tag.size());
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = GcmInfo(headerBytes, tag.data());
  std::string plaintext(length, '\0');
  ULONG written = 0;
  NTSTATUS status = BCryptDecrypt(
      key.get(), BufferOf(ciphertext), static_cast<ULONG>(ciphertext.size()), &info, nullptr, 0,
      BufferOf(plaintext), static_cast<ULONG>(plaintext.size()), &written, 0);
  if (!Succeeded(status) || written != length) {
    // Some CNG versions leave the unauthenticated plaintext in the buffer.
    SecureZeroMemory(plaintext.data(), plaintext.size());
    return std::nullopt;
  }
  return plaintext;
}

}  // namespace quenbo::windows_frontend
