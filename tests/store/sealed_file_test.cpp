/*
 * Checks the sealed file format against OpenSSL called directly, so the program's own sealing code
 * is never the reference for itself. From the code, a sealed file is 40 header bytes (eight
 * opening bytes, a little-endian iteration count at offset 8, a 16-byte salt at 12, a 12-byte
 * nonce at 28), then AES-256-GCM ciphertext the size of the plaintext, then a 16-byte tag. The
 * local helpers DeriveKey and GcmCipher rebuild keys and ciphertext from that layout. The
 * SealedFile fixture writes and reads through SealedOnDisk and its files member, with a fresh
 * temporary folder for each test.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "files/openssl_crypto.h"
#include "sealed_on_disk.h"
#include "store/profile_store.h"
#include "temporary_folder.h"

namespace quenbo {
namespace {

using testing::SealedOnDisk;
using Status = SealedContent::Status;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string because
// the stream buffer reports end at once.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates and writes raw bytes; the temporary stream is flushed and closed at the end of the
// statement, so a read right after sees them.
void Put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Shrinks the file, or zero-extends it when the length is larger.
void Cut(const std::filesystem::path& file, std::size_t length) {
  std::filesystem::resize_file(file, length);
}

// Decodes bytes 8 to 11 little-endian: bytes e8 03 00 00 give 0x3e8, which is 1000.
std::uint32_t Iterations(const std::string& file) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t(std::uint8_t(file[8 + i])) << (8 * i);
  return value;
}

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Reference PBKDF2-HMAC-SHA256 giving a 32-byte key; OpenSSL returns 1 on success, and on failure
// the key stays all zeros and the EXPECT fails the test.
std::string DeriveKey(const std::string& password, const std::string& salt,
                      std::uint32_t iterations) {
  std::string key(32, '\0');
  EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), Bytes(salt), int(salt.size()),
                              int(iterations), EVP_sha256(), 32,
                              reinterpret_cast<unsigned char*>(key.data())),
            1);
  return key;
}

// AES-256-GCM straight from the documented layout, independent of the program's own code.
std::string GcmCipher(bool encrypt, const std::string& key, const std::string& header,
                      const std::string& input, std::string& tag) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  std::string output(input.size(), '\0');
  int length = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  // The IV is the 12 nonce bytes at offset 28, GCM's default IV length; the first update has no
  // output buffer, so the 40 header bytes are authenticated data and any change to them breaks the
  // tag.
  bool ok = EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(header) + 28,
                              encrypt) == 1 &&
            EVP_CipherUpdate(context, nullptr, &length, Bytes(header), 40) == 1 &&
            EVP_CipherUpdate(context, out, &length, Bytes(input), int(input.size())) == 1;
  // When decrypting, the expected tag must be set before the final call, which then fails on a
  // mismatch.
  if (!encrypt) {
    ok = ok && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1;
  }
  ok = ok && EVP_CipherFinal_ex(context, out + length, &length) == 1;
  // When encrypting, the tag exists only after the final call; GCM writes no extra bytes there, so
  // the output stays input-sized.
  if (encrypt) {
    tag.assign(16, '\0');
    ok = ok && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, 16, tag.data()) == 1;
  }
  // The checks are chained through ok instead of returning early, so the context is freed on every
  // path.
  EVP_CIPHER_CTX_free(context);
  EXPECT_TRUE(ok);
  return output;
}

// The program's own key derivation gives what OpenSSL's PKCS5_PBKDF2_HMAC gives: passwords
// shorter than, as long as and longer than a SHA-256 block, any bytes, few and many iterations.
TEST(SealKeyDerivation, IsPbkdf2HmacSha256) {
  const std::string salt = "0123456789abcdef";
  SealSalt saltBytes;
  std::copy(salt.begin(), salt.end(), saltBytes.begin());
  // Lengths 63, 64 and 65 sit around SHA-256's 64-byte block, where HMAC starts hashing a longer
  // key first; the empty and 200-byte passwords cover both ends.
  const std::string passwords[] = {"",
                                   "qb",
                                   std::string("\xc5\xc5\0\xff", 4),
                                   std::string(63, 'a'),
                                   std::string(64, 'b'),
                                   std::string(65, 'c'),
                                   std::string(200, '\x81')};
  for (const std::string& password : passwords) {
    for (const std::uint32_t iterations : {1u, 2u, 3u, 1000u}) {
      SCOPED_TRACE(std::to_string(password.size()) + " bytes, " + std::to_string(iterations));
      const std::optional<SealKey> key =
          linux_platform::OpenSslCrypto().DeriveKey(password, saltBytes, iterations);
      ASSERT_TRUE(key);
      EXPECT_EQ(std::string(key->begin(), key->end()), DeriveKey(password, salt, iterations));
    }
  }
  // 100000 is the count the program writes into new files, as the layout test checks.
  const auto key = linux_platform::OpenSslCrypto().DeriveKey("qb", saltBytes, 100000);
  ASSERT_TRUE(key);
  EXPECT_EQ(std::string(key->begin(), key->end()), DeriveKey("qb", salt, 100000));
}

// Each test gets its own folder, so names and leftovers from one test never reach another.
class SealedFile : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder;
  std::filesystem::path file = folder / "ranking.scfg";
  SealedOnDisk files;
};

TEST_F(SealedFile, ContentReadsBackIdenticallyUnderItsPassword) {
  const std::vector<std::string> contents = {
      "", "[GAME]\r\n1=abc\r\n", std::string("\0\xff\r\n\x81", 5), std::string(100000, 'x')};
  for (const std::string& content : contents) {
    SCOPED_TRACE(content.size());
    ASSERT_TRUE(files.WriteSealed(file, "qb", content));
    const SealedContent read = files.ReadSealed(file, "qb");
    EXPECT_EQ(read.status, Status::Opened);
    EXPECT_EQ(read.plaintext, content);
    // 56 bytes of overhead: 40 header bytes and a 16-byte tag.
    EXPECT_EQ(std::filesystem::file_size(file), 56 + content.size());
    // A new SealedOnDisk has no state from the write, so this read comes from the disk alone.
    EXPECT_EQ(SealedOnDisk().ReadSealed(file, "qb").plaintext, content) << "a new run reads it too";
  }
  // Only the sealed file remains, so no temporary file is left after any of the writes.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"ranking.scfg"});
}

TEST_F(SealedFile, TheFileFollowsTheDocumentedLayout) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", "[GAME]\r\n1=abc\r\n"));
  const std::string sealed = Contents(file);
  // The content here is 15 bytes long.
  ASSERT_EQ(sealed.size(), 56u + 15u);
  EXPECT_EQ(sealed.substr(0, 8), std::string("QNBS\x01\x01\x00\x00", 8));
  EXPECT_EQ(Iterations(sealed), 100000u);

  const std::string header = sealed.substr(0, 40);
  std::string tag = sealed.substr(sealed.size() - 16);
  // The key is derived from the salt stored in the file, then the body is opened with no help from
  // the program's code.
  const std::string key = DeriveKey("qb", sealed.substr(12, 16), 100000);
  EXPECT_EQ(GcmCipher(false, key, header, sealed.substr(40, 15), tag), "[GAME]\r\n1=abc\r\n");
}

// Builds a file by hand with 1000 iterations, a fixed salt and a fixed nonce; a rewrite keeps the
// first 28 bytes and takes a new nonce.
TEST_F(SealedFile, AFileSealedElsewhereToTheLayoutIsReadAndKeepsItsSaltAndCount) {
  std::string header("QNBS\x01\x01\x00\x00", 8);
  header += std::string("\xe8\x03\x00\x00", 4);  // 1000 iterations
  const std::string salt = "0123456789abcdef";
  header += salt + "nonce-twelve";
  std::string tag;
  const std::string key = DeriveKey("qb", salt, 1000);
  const std::string body = GcmCipher(true, key, header, "[GAME]\r\n1=x\r\n", tag);
  Put(file, header + body + tag);

  EXPECT_EQ(ReadProfileValue(files.files, files, file, "qb", "GAME", "1"), "x");
  ASSERT_TRUE(WriteProfileValue(files.files, files, file, "qb", "GAME", "1", "y"));
  const std::string rewritten = Contents(file);
  EXPECT_EQ(rewritten.substr(0, 28), header.substr(0, 28));
  EXPECT_NE(rewritten.substr(28, 12), "nonce-twelve");
  EXPECT_EQ(ReadProfileValue(files.files, files, file, "qb", "GAME", "1"), "y");
}

// Rewriting the same file keeps its salt but changes the nonce, so equal content still gives
// different ciphertext; a separate file gets a different salt.
TEST_F(SealedFile, EachWriteHasAFreshNonceAndANewFileAFreshSalt) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", "same"));
  const std::string first = Contents(file);
  ASSERT_TRUE(files.WriteSealed(file, "qb", "same"));
  const std::string second = Contents(file);
  EXPECT_EQ(first.substr(12, 16), second.substr(12, 16));
  EXPECT_NE(first.substr(28, 12), second.substr(28, 12));
  EXPECT_NE(first.substr(40), second.substr(40));

  const std::filesystem::path other = folder / "other.scfg";
  ASSERT_TRUE(files.WriteSealed(other, "qb", "same"));
  EXPECT_NE(Contents(other).substr(12, 16), first.substr(12, 16));
}

// A missing file, even in a missing folder, is Missing; a password differing only in case, or a
// folder read as a file, is Unreadable with empty plaintext.
TEST_F(SealedFile, MissingIsNotUnreadable) {
  EXPECT_EQ(files.ReadSealed(file, "qb").status, Status::Missing);
  EXPECT_EQ(files.ReadSealed(folder / "no" / "such", "qb").status, Status::Missing);
  ASSERT_TRUE(files.WriteSealed(file, "qb", "secret"));
  const SealedContent wrong = files.ReadSealed(file, "qB");
  EXPECT_EQ(wrong.status, Status::Unreadable);
  EXPECT_EQ(wrong.plaintext, "");
  EXPECT_EQ(files.ReadSealed(folder.path(), "qb").status, Status::Unreadable);
}

// Flips every byte in turn, header, ciphertext and tag alike; header bytes fail too because they
// are authenticated.
TEST_F(SealedFile, AnyFlippedByteMakesTheFileUnreadable) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", "1=a\r\n"));
  const std::string good = Contents(file);
  for (std::size_t at = 0; at < good.size(); ++at) {
    SCOPED_TRACE(at);
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x01);
    Put(file, bad);
    const SealedContent read = files.ReadSealed(file, "qb");
    EXPECT_EQ(read.status, Status::Unreadable);
    EXPECT_EQ(read.plaintext, "");
  }
  Put(file, good);
  EXPECT_EQ(files.ReadSealed(file, "qb").plaintext, "1=a\r\n");
}

// Covers every shorter length from zero, one extra byte, and a size just over 1 MiB.
TEST_F(SealedFile, ACutOrLengthenedFileIsUnreadable) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", "1=a\r\n"));
  const std::string good = Contents(file);
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    Put(file, good.substr(0, length));
    EXPECT_EQ(files.ReadSealed(file, "qb").status, Status::Unreadable);
  }
  Put(file, good + "x");
  EXPECT_EQ(files.ReadSealed(file, "qb").status, Status::Unreadable);

  Put(file, good);
  std::filesystem::resize_file(file, 1024 * 1024 + 1);
  EXPECT_EQ(files.ReadSealed(file, "qb").status, Status::Unreadable);
}

// Far beyond any ranking file: such files are taken as damaged at once, without a key
// derivation of seconds or a read of many megabytes.
TEST_F(SealedFile, RoundsOfKeyDerivationAndSizeHaveLimits) {
  const std::string salt = "0123456789abcdef";
  struct Case {
    std::uint32_t iterations;
    Status status;
  };
  // 1,000,000 iterations is the largest count accepted and one more is refused, while the file is
  // otherwise valid.
  for (const Case& c : {Case{1'000'000, Status::Opened}, Case{1'000'001, Status::Unreadable}}) {
    SCOPED_TRACE(c.iterations);
    std::string header("QNBS\x01\x01\x00\x00", 8);
    for (int i = 0; i < 4; ++i) header += static_cast<char>((c.iterations >> (8 * i)) & 0xFF);
    header += salt + "nonce-twelve";
    std::string tag;
    const std::string body =
        GcmCipher(true, DeriveKey("qb", salt, c.iterations), header, "1=x\r\n", tag);
    Put(file, header + body + tag);
    EXPECT_EQ(files.ReadSealed(file, "qb").status, c.status);
  }

  // 1 MiB minus the 56 bytes of overhead, so the largest file written is exactly 1 MiB.
  const std::size_t largest = 1024 * 1024 - 56;
  EXPECT_FALSE(files.WriteSealed(file, "qb", std::string(largest + 1, 'x')));
  ASSERT_TRUE(files.WriteSealed(file, "qb", std::string(largest, 'x')));
  EXPECT_EQ(std::filesystem::file_size(file), 1024u * 1024u);
  EXPECT_EQ(files.ReadSealed(file, "qb").plaintext.size(), largest);
}

TEST_F(SealedFile, TheKeyDerivationIsPbkdf2HmacSha256ByteForByte) {
  struct Case {
    std::string password;
    std::uint32_t iterations;
  };
  const std::vector<Case> cases = {{"qb", 1},
                                   {"qb", 2},
                                   {"qb", 4096},
                                   {"", 3},
                                   {std::string(64, 'p'), 5},
                                   {std::string(65, 'p'), 5},
                                   {std::string("\xd6\xd0\x00x", 4), 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password.size());
    SealSalt salt;
    // i * 37 wraps modulo 256 through the cast, giving varied bytes with no repeats over the first
    // 256.
    for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<unsigned char>(i * 37);
    const std::optional<SealKey> key = linux_platform::OpenSslCrypto().DeriveKey(c.password, salt, c.iterations);
    ASSERT_TRUE(key);
    EXPECT_EQ(std::string(key->begin(), key->end()),
              DeriveKey(c.password, std::string(salt.begin(), salt.end()), c.iterations));
  }
}

// Keeps a first value so the killed writer has an old file to replace.
TEST_F(SealedFile, AWriterKilledBeforeTheRenameLeavesTheOldFileAndTheNextWriteTidiesUp) {
  ASSERT_TRUE(WriteProfileValue(files.files, files, file, "qb", "GAME", "1", "old"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SealedOnDisk dying;
    // The hook kills the child after its temporary file is written but before it replaces the real
    // one; _exit is reached only if the hook never ran.
    dying.files.SetBeforeReplaceHook([] { raise(SIGKILL); });
    WriteProfileValue(dying.files, dying, file, "qb", "GAME", "1", "new");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the hook did not run";

  // The temporary name ends in the writer's process id, here the child's.
  const std::string leftover = "ranking.scfg.tmp-" + std::to_string(child);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"ranking.scfg", leftover}));
  EXPECT_EQ(ReadProfileValue(files.files, files, file, "qb", "GAME", "1"), "old");

  // A temporary file of a process that still runs is left alone (process 1 always runs).
  Put(folder / "ranking.scfg.tmp-1", "busy");
  // This write removes the dead child's leftover but keeps the one of process 1.
  EXPECT_TRUE(WriteProfileValue(files.files, files, file, "qb", "GAME", "2", "next"));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"ranking.scfg", "ranking.scfg.tmp-1"}));
  EXPECT_EQ(ReadProfileValue(files.files, files, file, "qb", "GAME", "1"), "old");
  EXPECT_EQ(ReadProfileValue(files.files, files, file, "qb", "GAME", "2"), "next");
}

TEST_F(SealedFile, AFailedWriteLeavesNoTemporaryFile) {
  // A non-empty folder at the target path makes the final rename fail after the temporary file
  // exists.
  std::filesystem::create_directories(file / "occupied");  // rename cannot replace it
  EXPECT_FALSE(files.WriteSealed(file, "qb", "x"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"ranking.scfg"});
  EXPECT_FALSE(files.WriteSealed(folder / "no" / "folder", "qb", "x"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"ranking.scfg"});
}

// A key prepared in the background changes nothing that a read or a write finds, whatever
// happens to the file between the preparation and the read.
TEST_F(SealedFile, APreparedKeyChangesNoResult) {
  const auto flipByte = [this](std::size_t at) {
    std::string bytes = Contents(file);
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    Put(file, bytes);
  };
  // A new file with a salt of its own, with one byte flipped if asked.
  const auto writeFresh = [&](const std::string& content, std::optional<std::size_t> flip = {}) {
    std::filesystem::remove(file);
    ASSERT_TRUE(SealedOnDisk().WriteSealed(file, "qb", content));
    if (flip) flipByte(*flip);
  };
  const struct {
    const char* what;
    Text preparedPassword;
    std::function<void()> before;  // the file as it is when the key is prepared
    std::function<void()> after;   // what happens to it before the read
  } cases[] = {
      {"the same file", "qb", [&] { writeFresh("1=a\r\n"); }, [] {}},
      {"another password prepared", "qB", [&] { writeFresh("1=a\r\n"); }, [] {}},
      {"a new salt since", "qb", [&] { writeFresh("1=a\r\n"); }, [&] { writeFresh("1=b\r\n"); }},
      {"missing, then written", "qb", [] {}, [&] { writeFresh("1=c\r\n"); }},
      {"written, then removed", "qb", [&] { writeFresh("1=a\r\n"); },
       [this] { std::filesystem::remove(file); }},
      {"damaged since", "qb", [&] { writeFresh("1=a\r\n"); }, [&] { flipByte(45); }},
      {"a damaged header", "qb", [&] { writeFresh("1=a\r\n", 8); }, [] {}},
      {"only a header", "qb", [&] { writeFresh("1=a\r\n"); }, [this] { Cut(file, 40); }},
  };
  // Each case compares a read through the prepared store with one from a store that prepared
  // nothing.
  for (const auto& situation : cases) {
    SCOPED_TRACE(situation.what);
    situation.before();
    SealedOnDisk prepared;
    // The "another password" case prepares with a password differing only in case.
    prepared.PrepareSealed(file, situation.preparedPassword);
    situation.after();
    const SealedContent expected = SealedOnDisk().ReadSealed(file, "qb");
    const SealedContent read = prepared.ReadSealed(file, "qb");
    EXPECT_EQ(read.status, expected.status);
    EXPECT_EQ(read.plaintext, expected.plaintext);
  }

  // A write with the prepared key, read back by a new run; a preparation never used.
  writeFresh("1=a\r\n");
  {
    SealedOnDisk prepared;
    prepared.PrepareSealed(file, "qb");
    ASSERT_TRUE(prepared.WriteSealed(file, "qb", "1=d\r\n"));
    SealedOnDisk unused;
    unused.PrepareSealed(file, "qb");
  }
  EXPECT_EQ(SealedOnDisk().ReadSealed(file, "qb").plaintext, "1=d\r\n");
}

// CopyFile replaces an existing target; deleting twice fails the second time, and copying from a
// missing file fails and leaves the target intact.
TEST_F(SealedFile, CopyAndDeleteWorkOnWholeFiles) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", "content"));
  const std::filesystem::path copy = folder / "copy";
  Put(copy, "older");
  EXPECT_TRUE(files.files.CopyFile(file, copy));
  EXPECT_EQ(Contents(copy), Contents(file));
  EXPECT_TRUE(files.files.DeleteFile(copy));
  EXPECT_FALSE(files.files.DeleteFile(copy));
  EXPECT_FALSE(files.files.CopyFile(copy, file));
  EXPECT_EQ(files.ReadSealed(file, "qb").plaintext, "content");
}

}  // namespace
}  // namespace quenbo
