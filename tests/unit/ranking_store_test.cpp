/*
 * Tests the password-sealed profile store on the fake platform, which keeps each file as a
 * password and plaintext pair and logs every file operation in order. WriteProfileValue and
 * ReadProfileValue set and get one key in one section. ChangeProfilePassword first copies the file
 * to a ".bak" safety copy, then reads it with the old password and rewrites it under the new one.
 * It deletes the copy at the end, putting it back first if the rewrite failed. The same fake fills
 * both platform arguments of each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/profile_store.h"
#include "support/fake_platform.h"

namespace quenbo {
namespace {

using Operations = std::vector<std::string>;

const std::filesystem::path kFile = "/quenbo/prefs.ini";

class StoreOnFakeFiles : public ::testing::Test {
 protected:
  testing::FakePlatform files;
};

// A bare file name resolves into the data folder the fake reports for the user. Reading by the
// bare name or by the full path finds the same value.
TEST_F(StoreOnFakeFiles, ABareFileNameIsKeptInTheUsersDataFolder) {
  EXPECT_TRUE(WriteProfileValue(files, files, "prefs.ini", "pw", "S", "k", "v"));
  const std::filesystem::path kept = "/home/player/.local/share/quenbo/prefs.ini";
  ASSERT_EQ(files.sealedFiles.count(kept), 1u);
  EXPECT_EQ(files.sealedFiles.at(kept).second, "[S]\r\nk=v\r\n");
  EXPECT_EQ(ReadProfileValue(files, files, "prefs.ini", "pw", "S", "k"), "v");
  EXPECT_EQ(ReadProfileValue(files, files, kept, "pw", "S", "k"), "v");
}

// With a write fault set, the store returns false and leaves no file behind.
TEST_F(StoreOnFakeFiles, AFailedWriteIsReported) {
  files.writeFaults[kFile] = FileFault::Other;
  EXPECT_FALSE(WriteProfileValue(files, files, kFile, "pw", "S", "k", "v"));
  EXPECT_TRUE(files.sealedFiles.empty());
}

// The store reads first, and when the value is already there it skips the write, so the log holds
// a single read.
TEST_F(StoreOnFakeFiles, AnUnchangedValueIsNotWrittenAgain) {
  files.sealedFiles[kFile] = {"pw", "[S]\r\nk=v\r\n"};
  EXPECT_TRUE(WriteProfileValue(files, files, kFile, "pw", "S", "k", "v"));
  EXPECT_EQ(files.fileLog, Operations{"read /quenbo/prefs.ini"});
}

// The log order shows that the safety copy is made before any read and deleted only after the
// rewrite. Afterwards only the file itself remains, sealed with the new password.
TEST_F(StoreOnFakeFiles, APasswordChangeWorksOnASafetyCopyAndRemovesIt) {
  files.sealedFiles[kFile] = {"old", "[S]\r\nk=v\r\n"};
  EXPECT_TRUE(ChangeProfilePassword(files, files, kFile, "old", "new"));
  EXPECT_EQ(files.fileLog,
            (Operations{"copy /quenbo/prefs.ini /quenbo/prefs.ini.bak", "read /quenbo/prefs.ini",
                        "write /quenbo/prefs.ini", "delete /quenbo/prefs.ini.bak"}));
  EXPECT_EQ(files.sealedFiles.at(kFile), (std::pair<Text, std::string>{"new", "[S]\r\nk=v\r\n"}));
  EXPECT_EQ(files.sealedFiles.size(), 1u);
}

// When the rewrite fails, the safety copy is copied back over the file before being deleted. The
// file therefore keeps its old password and content.
TEST_F(StoreOnFakeFiles, AFailedRewritePutsTheSafetyCopyBack) {
  files.sealedFiles[kFile] = {"old", "[S]\r\nk=v\r\n"};
  files.writeFaults[kFile] = FileFault::Other;
  EXPECT_FALSE(ChangeProfilePassword(files, files, kFile, "old", "new"));
  EXPECT_EQ(files.fileLog,
            (Operations{"copy /quenbo/prefs.ini /quenbo/prefs.ini.bak", "read /quenbo/prefs.ini",
                        "write /quenbo/prefs.ini", "copy /quenbo/prefs.ini.bak /quenbo/prefs.ini",
                        "delete /quenbo/prefs.ini.bak"}));
  EXPECT_EQ(files.sealedFiles.at(kFile), (std::pair<Text, std::string>{"old", "[S]\r\nk=v\r\n"}));
  EXPECT_EQ(files.sealedFiles.size(), 1u);
}

// A wrong old password fails at the read, so nothing is written, but the safety copy is still
// removed.
TEST_F(StoreOnFakeFiles, AWrongOldPasswordOnlyRemovesTheSafetyCopy) {
  files.sealedFiles[kFile] = {"old", "[S]\r\nk=v\r\n"};
  EXPECT_FALSE(ChangeProfilePassword(files, files, kFile, "wrong", "new"));
  EXPECT_EQ(files.fileLog, (Operations{"copy /quenbo/prefs.ini /quenbo/prefs.ini.bak",
                                       "read /quenbo/prefs.ini", "delete /quenbo/prefs.ini.bak"}));
  EXPECT_EQ(files.sealedFiles.at(kFile), (std::pair<Text, std::string>{"old", "[S]\r\nk=v\r\n"}));
  EXPECT_EQ(files.sealedFiles.size(), 1u);
}

// Equal passwords return true before any copy, read or write.
TEST_F(StoreOnFakeFiles, EqualPasswordsTouchNoFile) {
  EXPECT_TRUE(ChangeProfilePassword(files, files, kFile, "same", "same"));
  EXPECT_TRUE(files.fileLog.empty());
}

}  // namespace
}  // namespace quenbo
