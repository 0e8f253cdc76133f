/*
 * Exercises the sealed key-value store on disk. It covers reading, where new keys and sections go,
 * how existing lines are replaced, refusing blank input and unreadable files, the data folder for
 * bare names, and password changes. The fixture seals and unseals the file itself under "pw", so
 * each case can start from exact plaintext and inspect the exact result. Lines end in CR LF, and
 * section names match in any letter case.
 */
#include "store/profile_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "sealed_on_disk.h"
#include "temporary_folder.h"

namespace quenbo {
namespace {

class ProfileStore : public ::testing::Test {
 protected:
  // Overwrites the sealed file with the given plaintext, so each case in a loop starts fresh.
  void Seed(const std::string& plaintext) { ASSERT_TRUE(files.WriteSealed(file, "pw", plaintext)); }
  // Unseals with "pw" and records a failure if the file did not open.
  std::string Plaintext() {
    const SealedContent content = files.ReadSealed(file, "pw");
    EXPECT_EQ(content.status, SealedContent::Status::Opened);
    return content.plaintext;
  }
  // Passes the fixture's file layer and its sealed layer to the store, always under "pw".
  Text Read(const Text& section, const Text& key) {
    return ReadProfileValue(files.files, files, file, "pw", section, key);
  }
  bool Write(const Text& section, const Text& key, const Text& value) {
    return WriteProfileValue(files.files, files, file, "pw", section, key, value);
  }

  testing::TemporaryFolder folder;
  std::filesystem::path file = folder / "store.scfg";
  testing::SealedOnDisk files;
};

TEST_F(ProfileStore, AMissingFileReadsEmptyAndTheFirstWriteCreatesIt) {
  // A missing file reads as the empty string, and the read does not create it.
  EXPECT_EQ(Read("GAME", "1"), "");
  EXPECT_FALSE(std::filesystem::exists(file));

  EXPECT_TRUE(Write("GAME", "1", "one"));
  EXPECT_EQ(Plaintext(), "[GAME]\r\n1=one\r\n");
  EXPECT_EQ(Read("GAME", "1"), "one");
}

TEST_F(ProfileStore, NewKeysGoWhereTheLayoutRulesPutThem) {
  struct Case {
    const char* what;
    std::string before;
    Text key;
    std::string after;
  };
  // A new key lands just before the next header when another section follows. When the section
  // runs to the end of the file, it goes before the file's last line, or right after a header with
  // nothing under it. A missing section is appended at the end. Bare LF is no line break:
  // "[GAME]\n1=a\n" is one unended line that is no header, so it gains CR LF and a new section
  // follows.
  const std::vector<Case> cases = {
      {"after a lone header", "[GAME]\r\n", "1", "[GAME]\r\n1=v\r\n"},
      {"before the last line of the file", "[GAME]\r\n1=a\r\n", "2", "[GAME]\r\n2=v\r\n1=a\r\n"},
      {"before the last line, even an ignored one", "[GAME]\r\n1=a\r\nnote\r\n", "2",
       "[GAME]\r\n1=a\r\n2=v\r\nnote\r\n"},
      {"before the next section, after blank and ignored lines",
       "[GAME]\r\n1=a\r\n\r\nnote\r\n  [Other]  \r\n2=x\r\n", "2",
       "[GAME]\r\n1=a\r\n\r\nnote\r\n2=v\r\n  [Other]  \r\n2=x\r\n"},
      {"a new section at the end", "[Other]\r\nx=y\r\n", "1",
       "[Other]\r\nx=y\r\n[GAME]\r\n1=v\r\n"},
      {"keys before the first header never count", "1=a\r\n[GAME]\r\n", "1",
       "1=a\r\n[GAME]\r\n1=v\r\n"},
      {"keys of other sections never count", "[Other]\r\n1=a\r\n[GAME]\r\n3=c\r\n", "1",
       "[Other]\r\n1=a\r\n[GAME]\r\n1=v\r\n3=c\r\n"},
      {"the header in another case stays as it is", "[game]\r\n1=a\r\n", "2",
       "[game]\r\n2=v\r\n1=a\r\n"},
      {"the first of two equal sections", "[GAME]\r\n[GAME]\r\n", "1",
       "[GAME]\r\n1=v\r\n[GAME]\r\n"},
      {"a last line without its line end is ended first", "[GAME]", "1", "[GAME]\r\n1=v\r\n"},
      {"a new section after an unended line", "x=y", "1", "x=y\r\n[GAME]\r\n1=v\r\n"},
      {"a line end other than CR LF is part of the line", "[GAME]\n1=a\n", "1",
       "[GAME]\n1=a\n\r\n[GAME]\r\n1=v\r\n"},
  };
  // Each case reseeds the file, then checks the exact plaintext and that the value reads back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seed(c.before);
    EXPECT_TRUE(Write("GAME", c.key, "v"));
    EXPECT_EQ(Plaintext(), c.after);
    EXPECT_EQ(Read("GAME", c.key), "v");
  }
}

TEST_F(ProfileStore, AnExistingKeyIsReplacedWhereItStands) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  // The line's text up to the first '=' is kept, spaces and all, and the rest becomes the value: "
  // 1 = a " turns into "  1 =v". Only the first matching line changes, and an unended last line
  // gains CR LF.
  const std::vector<Case> cases = {
      {"first of two keys", "[GAME]\r\n1=a\r\n2=b\r\n", "[GAME]\r\n1=v\r\n2=b\r\n"},
      {"spaces around the key are kept", "[GAME]\r\n  1 = a \r\n2=b\r\n",
       "[GAME]\r\n  1 =v\r\n2=b\r\n"},
      {"a line with a second = is replaced whole", "[GAME]\r\n1=a=b\r\n2=c\r\n",
       "[GAME]\r\n1=v\r\n2=c\r\n"},
      {"the first of two lines of the key", "[GAME]\r\n1=a\r\n1=b\r\n", "[GAME]\r\n1=v\r\n1=b\r\n"},
      {"a last line without its line end", "[GAME]\r\n1=a", "[GAME]\r\n1=v\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seed(c.before);
    EXPECT_TRUE(Write("GAME", "1", "v"));
    EXPECT_EQ(Plaintext(), c.after);
  }
}

TEST_F(ProfileStore, ReadingFindsOnlyLinesOfExactlyTwoPiecesInTheSection) {
  // "[game]" is the first section matching GAME, so 6 under the later "[GAME]" is not found. 0
  // comes before any header and 5 belongs to [Next].
  Seed(
      "0=before\r\n[game]\r\n  1  = spaced \r\n2=a=b\r\nnote\r\n3=\r\n 4\r\n[Next]\r\n5=next\r\n"
      "[GAME]\r\n6=second header\r\n");
  struct Case {
    Text section;
    Text key;
    Text value;
  };
  // The file's key is matched with its spaces trimmed, but " 1" as asked does not match. The value
  // keeps its spaces. "2=a=b" has three pieces and reads empty, and so does "3=".
  const std::vector<Case> cases = {
      {"GAME", "1", " spaced "}, {"Game", "1", " spaced "}, {"GAME", " 1", ""},
      {"GAME", "2", ""},         {"GAME", "3", ""},         {"GAME", "0", ""},
      {"GAME", "5", ""},         {"Next", "5", "next"},     {"GAME", "6", ""},
      {"Missing", "1", ""},      {"GAMES", "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section + "/" + c.key);
    EXPECT_EQ(Read(c.section, c.key), c.value);
  }
}

TEST_F(ProfileStore, BlankArgumentsAreRefusedWithoutCreatingTheFile) {
  struct Case {
    std::filesystem::path file;
    Text section;
    Text key;
    Text value;
  };
  // Blank means empty or only spaces, for the file name as well as for the section, key and value.
  // No case may leave anything in the folder.
  const std::vector<Case> cases = {
      {file, "", "1", "v"},     {file, "  ", "1", "v"},   {file, "GAME", "", "v"},
      {file, "GAME", " ", "v"}, {file, "GAME", "1", ""},  {file, "GAME", "1", "   "},
      {"", "GAME", "1", "v"},   {"  ", "GAME", "1", "v"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(WriteProfileValue(files.files, files, c.file, "pw", c.section, c.key, c.value));
  }
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(ProfileStore, AFileThatCannotBeReadIsNeverReplaced) {
  // Sealed under another password, the file cannot be opened with "pw". The write must fail and
  // leave its time, size and contents alone.
  ASSERT_TRUE(files.WriteSealed(file, "other", "[GAME]\r\n1=precious\r\n"));
  const auto before = std::filesystem::last_write_time(file);
  const auto size = std::filesystem::file_size(file);

  EXPECT_EQ(Read("GAME", "1"), "");
  EXPECT_FALSE(Write("GAME", "2", "v"));
  EXPECT_EQ(std::filesystem::last_write_time(file), before);
  EXPECT_EQ(std::filesystem::file_size(file), size);
  EXPECT_EQ(files.ReadSealed(file, "other").plaintext, "[GAME]\r\n1=precious\r\n");
}

TEST_F(ProfileStore, ABareFileNameLivesInTheDataFolderWhichTheFirstWriteCreates) {
  const std::filesystem::path dataHome = folder / "data";
  // With an absolute XDG_DATA_HOME, the data folder is its quenbo subfolder, and only the first
  // write creates it.
  ASSERT_EQ(setenv("XDG_DATA_HOME", dataHome.c_str(), 1), 0);
  EXPECT_EQ(files.files.UserDataDirectory(), dataHome / "quenbo");

  EXPECT_EQ(ReadProfileValue(files.files, files, "bare.scfg", "pw", "GAME", "1"), "");
  EXPECT_FALSE(std::filesystem::exists(dataHome));
  EXPECT_TRUE(WriteProfileValue(files.files, files, "bare.scfg", "pw", "GAME", "1", "v"));
  EXPECT_TRUE(std::filesystem::exists(dataHome / "quenbo" / "bare.scfg"));
  EXPECT_EQ(ReadProfileValue(files.files, files, "bare.scfg", "pw", "GAME", "1"), "v");
  // The bare name and the full path reach the same file.
  EXPECT_EQ(ReadProfileValue(files.files, files, dataHome / "quenbo" / "bare.scfg", "pw", "GAME", "1"), "v");

  const std::string home = getenv("HOME") != nullptr ? getenv("HOME") : "";
  // A relative XDG_DATA_HOME is ignored just like an unset one, and the folder falls back to
  // HOME/.local/share/quenbo.
  ASSERT_EQ(setenv("XDG_DATA_HOME", "relative/ignored", 1), 0);
  ASSERT_EQ(setenv("HOME", (folder / "home").c_str(), 1), 0);
  EXPECT_EQ(files.files.UserDataDirectory(), folder / "home" / ".local" / "share" / "quenbo");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(files.files.UserDataDirectory(), folder / "home" / ".local" / "share" / "quenbo");
  // Puts HOME back for the cases that follow.
  setenv("HOME", home.c_str(), 1);
}

TEST_F(ProfileStore, APasswordChangeReencryptsThroughASafetyCopyThatItRemoves) {
  Seed("[GAME]\r\n1=one\r\n");
  const std::filesystem::path backup = folder / "store.scfg.bak";
  bool backupHeldTheOldFile = false;
  // The hook runs just before the store file is replaced. At that moment the .bak copy must
  // already hold the old plaintext under the old password.
  files.files.SetBeforeReplaceHook([&] {
    backupHeldTheOldFile = files.ReadSealed(backup, "pw").plaintext == "[GAME]\r\n1=one\r\n";
  });

  EXPECT_TRUE(ChangeProfilePassword(files.files, files, file, "pw", "new"));
  EXPECT_TRUE(backupHeldTheOldFile);
  // Afterwards the copy is gone, and the file opens only under the new password.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"store.scfg"});
  EXPECT_EQ(files.ReadSealed(file, "pw").status, SealedContent::Status::Unreadable);
  EXPECT_EQ(ReadProfileValue(files.files, files, file, "new", "GAME", "1"), "one");
}

TEST_F(ProfileStore, APasswordChangeThatCannotReadLeavesNothingBehind) {
  // With no file, a change to the same password succeeds and a change to another fails, and
  // neither creates a file.
  EXPECT_TRUE(ChangeProfilePassword(files.files, files, file, "pw", "pw"));
  EXPECT_FALSE(ChangeProfilePassword(files.files, files, file, "pw", "new"));
  EXPECT_TRUE(folder.Names().empty());

  Seed("[GAME]\r\n1=one\r\n");
  // A wrong old password fails and leaves the file readable under its real one.
  EXPECT_FALSE(ChangeProfilePassword(files.files, files, file, "wrong", "new"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"store.scfg"});
  EXPECT_EQ(Read("GAME", "1"), "one");
}

}  // namespace
}  // namespace quenbo
