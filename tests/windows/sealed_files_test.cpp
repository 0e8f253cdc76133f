/*
 * Exercises sealed files on Windows through SealedOnDisk, which pairs WindowsFiles with CngCrypto.
 * Locks, renames, probes, copies and deletes go through files.files, the WindowsFiles part. As the
 * tests lay it out, a sealed file is a 40-byte header, then ciphertext as long as the plaintext,
 * then a 16-byte tag. In the header, bytes 8 to 11 hold the iteration count, 12 to 27 the salt and
 * 28 to 39 the nonce. A read gives Missing when no file exists, Unreadable for a wrong password or
 * any damage, and otherwise Opened with the plaintext.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "files/cng_crypto.h"
#include "files/windows_files.h"
#include "support/sealed_on_disk.h"
#include "system/windows_api.h"

namespace quenbo::windows_platform {
namespace {

namespace fs = std::filesystem;
using Status = SealedContent::Status;
using SealedOnDisk = testing::SealedOnDiskOf<WindowsFiles, CngCrypto>;

// GBK bytes of the ranking store: a record of 快枪射击 with the honorific 菜鸟.
const std::string kPlaintext =
    "[GAME]\r\n1=                 abc        \xbf\xec\xc7\xb9\xc9\xe4\xbb\xf7     120      "
    "\xb2\xcb\xc4\xf1\r\n";

class SealedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed and test name keep folders apart. Unlike the plain-file tests, the folder is
    // created here.
    folder = fs::temp_directory_path() /
             ("quenbo-sealed-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "ranking.scfg";
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Bytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void SetBytes(const std::string& bytes) const {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  fs::path folder;
  fs::path file;
  SealedOnDisk files;
};

TEST_F(SealedFiles, ContentReadsBackOnlyUnderItsPassword) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", kPlaintext));
  SealedContent opened = files.ReadSealed(file, "qb");
  EXPECT_EQ(opened.status, Status::Opened);
  EXPECT_EQ(opened.plaintext, kPlaintext);

  // A wrong password looks exactly like damage: Unreadable, with empty plaintext.
  SealedContent wrong = files.ReadSealed(file, "qc");
  EXPECT_EQ(wrong.status, Status::Unreadable);
  EXPECT_TRUE(wrong.plaintext.empty());
  // A second reader derives its own key: the first one's memory plays no part.
  EXPECT_EQ(SealedOnDisk().ReadSealed(file, "qb").plaintext, kPlaintext);
}

TEST_F(SealedFiles, FileIsTheDocumentedHeaderCiphertextAndTag) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", kPlaintext));
  std::string bytes = Bytes();
  ASSERT_EQ(bytes.size(), 40 + kPlaintext.size() + 16);
  EXPECT_EQ(bytes.substr(0, 8), std::string("QNBS\x01\x01\x00\x00", 8));
  EXPECT_EQ(bytes.substr(8, 4), std::string("\xA0\x86\x01\x00", 4));  // 100000, little-endian
  // The opening bytes of the plaintext appear nowhere in the file.
  EXPECT_EQ(bytes.find(kPlaintext.substr(0, 6)), std::string::npos);
}

TEST_F(SealedFiles, RewriteKeepsSaltAndIterationsButNeverTheNonce) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", kPlaintext));
  std::string first = Bytes();
  ASSERT_TRUE(files.WriteSealed(file, "qb", "second"));
  std::string second = Bytes();
  EXPECT_EQ(second.substr(8, 20), first.substr(8, 20));    // iterations and salt
  EXPECT_NE(second.substr(28, 12), first.substr(28, 12));  // nonce
  EXPECT_EQ(files.ReadSealed(file, "qb").plaintext, "second");

  fs::path other = folder / "other.scfg";
  ASSERT_TRUE(files.WriteSealed(other, "qb", kPlaintext));
  std::ifstream in(other, std::ios::binary);
  std::string otherBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(otherBytes.substr(12, 16), first.substr(12, 16)) << "a new file gets its own salt";
}

TEST_F(SealedFiles, EmptyContentIsAFileOfItsOwn) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", ""));
  // 40 + 0 + 16: a header and a tag with no ciphertext.
  EXPECT_EQ(Bytes().size(), 56u);
  SealedContent opened = files.ReadSealed(file, "qb");
  EXPECT_EQ(opened.status, Status::Opened);
  EXPECT_EQ(opened.plaintext, "");
}

TEST_F(SealedFiles, MissingIsNotUnreadable) {
  EXPECT_EQ(files.ReadSealed(file, "qb").status, Status::Missing);
  // A missing parent folder is also Missing. An empty file or a directory at the path is
  // Unreadable.
  EXPECT_EQ(files.ReadSealed(folder / "no-folder" / "x.scfg", "qb").status, Status::Missing);
  SetBytes("");
  EXPECT_EQ(files.ReadSealed(file, "qb").status, Status::Unreadable);
  fs::path folderInTheWay = folder / "folder.scfg";
  fs::create_directory(folderInTheWay);
  EXPECT_EQ(files.ReadSealed(folderInTheWay, "qb").status, Status::Unreadable);
}

TEST_F(SealedFiles, AValidHeaderKeepsItsSaltWhateverFollowsIt) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", kPlaintext));
  const std::string header = Bytes().substr(0, 40);
  // A valid header, alone or before 1 MiB of garbage, still gives its iterations and salt to the
  // rewrite.
  for (const std::string& body : {std::string(), std::string(1024 * 1024, 'x')}) {
    SetBytes(header + body);
    ASSERT_TRUE(files.WriteSealed(file, "qb", "again"));
    EXPECT_EQ(Bytes().substr(8, 20), header.substr(8, 20)) << body.size();
    EXPECT_EQ(files.ReadSealed(file, "qb").plaintext, "again");
  }
  std::string badHeader = header;
  // A nonzero reserved byte invalidates the header, so the rewrite takes a new salt.
  badHeader[6] = 1;  // the reserved field
  SetBytes(badHeader);
  ASSERT_TRUE(files.WriteSealed(file, "qb", "fresh"));
  EXPECT_NE(Bytes().substr(12, 16), header.substr(12, 16));
}

TEST_F(SealedFiles, NoFileAboveOneMebibyteIsWritten) {
  // 56 is the header plus the tag, so 1024 * 1024 - 56 bytes of plaintext make a file of exactly 1
  // MiB. One byte more is refused, and no file appears.
  EXPECT_FALSE(files.WriteSealed(file, "qb", std::string(1024 * 1024 - 56 + 1, 'x')));
  EXPECT_FALSE(fs::exists(file));
  ASSERT_TRUE(files.WriteSealed(file, "qb", std::string(1024 * 1024 - 56, 'x')));
  EXPECT_EQ(files.ReadSealed(file, "qb").plaintext.size(), 1024u * 1024 - 56);
}

TEST_F(SealedFiles, AnyDamageMakesTheFileUnreadable) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", kPlaintext));
  const std::string good = Bytes();
  struct Damage {
    const char* what;
    std::string bytes;
  };
  auto flipped = [&](std::size_t at) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
  };
  auto withIterations = [&](std::uint32_t iterations) {
    std::string bytes = good;
    // Writes the count little-endian into bytes 8 to 11. Both 0 and 1000001 must be rejected.
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>((iterations >> (8 * i)) & 0xFF);
    return bytes;
  };
  // Each case flips one bit of a field, or cuts or pads the file. The cut-ciphertext case keeps
  // the first 50 bytes and the tag. 55 bytes is one short of a header plus a tag.
  const Damage cases[] = {
      {"magic", flipped(0)},
      {"version", flipped(4)},
      {"derivation", flipped(5)},
      {"reserved", flipped(6)},
      {"iteration count", flipped(9)},
      {"no iterations", withIterations(0)},
      {"too many iterations", withIterations(1000001)},
      {"salt", flipped(12)},
      {"nonce", flipped(30)},
      {"ciphertext", flipped(45)},
      {"tag", flipped(good.size() - 1)},
      {"cut tag", good.substr(0, good.size() - 1)},
      {"cut ciphertext", good.substr(0, 50) + good.substr(good.size() - 16)},
      {"shorter than a header and tag", good.substr(0, 55)},
      {"longer than 1 MiB", good + std::string(1024 * 1024, '\0')},
  };
  for (const Damage& damage : cases) {
    SetBytes(damage.bytes);
    SealedContent read = files.ReadSealed(file, "qb");
    EXPECT_EQ(read.status, Status::Unreadable) << damage.what;
    EXPECT_TRUE(read.plaintext.empty()) << damage.what;
  }
}

TEST_F(SealedFiles, AFileThatCannotBeWrittenKeepsItsOldContentAndLeavesNoTemporary) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", kPlaintext));
  // A directory in the way of the target: the rename fails.
  fs::path blocked = folder / "blocked.scfg";
  fs::create_directory(blocked);
  EXPECT_FALSE(files.WriteSealed(blocked, "qb", kPlaintext));
  EXPECT_FALSE(files.WriteSealed(folder / "no-folder" / "x.scfg", "qb", kPlaintext));

  // Two entries show that the failed writes left no temporary file and created no missing parent
  // folder.
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2u) << "only ranking.scfg and the blocking folder";
  EXPECT_EQ(files.ReadSealed(file, "qb").plaintext, kPlaintext);
}

TEST_F(SealedFiles, TheKeyIsDerivedOncePerFileAndPassword) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", kPlaintext));
  SealedOnDisk fresh;
  auto timed = [&](auto action) {
    auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::steady_clock::now() - start;
  };
  // A failed ASSERT inside the lambda ends only the lambda, so the timing still returns.
  auto first = timed([&] { ASSERT_EQ(fresh.ReadSealed(file, "qb").status, Status::Opened); });
  auto later = timed([&] {
    for (int i = 0; i < 20; ++i) ASSERT_EQ(fresh.ReadSealed(file, "qb").status, Status::Opened);
  });
  // Twenty opens with the kept key cost less than one derivation of 100,000 iterations.
  EXPECT_LT(later, first);
}

TEST_F(SealedFiles, TheLockIsHeldByOneHolderAtATime) {
  const fs::path lockFile = folder / "ranking.scfg.lock";
  LockAttempt first = files.files.LockExclusive(lockFile, 0);
  ASSERT_NE(first.lock, nullptr);
  WindowsFiles other;
  // Another WindowsFiles that waits 50 cannot take a held lock and gets Busy.
  LockAttempt second = other.LockExclusive(lockFile, 50);
  EXPECT_EQ(second.lock, nullptr);
  EXPECT_EQ(second.fault, FileFault::Busy);
  // Dropping the first lock releases it.
  first.lock.reset();
  EXPECT_NE(other.LockExclusive(lockFile, 0).lock, nullptr);
  EXPECT_TRUE(fs::exists(lockFile)) << "the lock file stays for the next holder";
}

TEST_F(SealedFiles, ARenameNeverReplacesAndAProbeLeavesNothing) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", kPlaintext));
  const fs::path taken = folder / "taken";
  SetBytes("");  // the ranking file, now damaged
  std::ofstream(taken) << "older";
  // The target exists, so the rename fails and the source stays in place.
  EXPECT_FALSE(files.files.RenameWithoutReplacing(file, taken));
  EXPECT_TRUE(fs::exists(file));
  const fs::path kept = folder / "ranking.scfg.damaged-20240101-000000";
  EXPECT_TRUE(files.files.RenameWithoutReplacing(file, kept));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(fs::file_size(kept), 0u);

  // The entry count below shows that the probe left no file. A missing folder answers false.
  EXPECT_TRUE(files.files.CanCreateFilesIn(folder));
  EXPECT_FALSE(files.files.CanCreateFilesIn(folder / "no-folder"));
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2u) << "only the two files: the probe is gone";
  // A wide-character name comes back as the narrow text expected. The substr drops the folder and
  // its separator, so only the name is compared.
  EXPECT_EQ(files.files.PathText(folder / L"\u6392\u884c.scfg").substr(folder.string().size() + 1),
            "\xc5\xc5\xd0\xd0.scfg");
}

TEST_F(SealedFiles, CopyAndDelete) {
  ASSERT_TRUE(files.WriteSealed(file, "qb", kPlaintext));
  fs::path copy = folder / "ranking.scfg.bak";
  EXPECT_TRUE(files.files.CopyFile(file, copy));
  EXPECT_EQ(files.ReadSealed(copy, "qb").plaintext, kPlaintext);
  EXPECT_TRUE(files.files.DeleteFile(copy));
  EXPECT_FALSE(fs::exists(copy));
  // Deleting an absent file and copying from one both report failure.
  EXPECT_FALSE(files.files.DeleteFile(copy));
  EXPECT_FALSE(files.files.CopyFile(copy, file));
}

TEST(WindowsFolders, RunDirectoryHoldsThisProgramAndTheFirstWriteMakesTheDataFolder) {
  SealedOnDisk files;
  fs::path run = files.files.RunDirectory();
  EXPECT_TRUE(fs::exists(run / "quenbo_windows_store_tests.exe")) << run.string();
  fs::path data = files.files.UserDataDirectory();
  EXPECT_EQ(data.filename(), "Quenbo");
  // The process id keeps concurrent runs apart. Only this file is deleted afterwards, and the data
  // folder stays.
  const fs::path file = data / ("test-" + std::to_string(GetCurrentProcessId()) + ".scfg");
  ASSERT_TRUE(files.WriteSealed(file, "qb", kPlaintext));
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_TRUE(files.files.DeleteFile(file));
}

}  // namespace
}  // namespace quenbo::windows_platform
