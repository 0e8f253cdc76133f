/*
 * Checks the Windows plain-file helpers in a real temporary folder. A write creates missing
 * folders and replaces the whole file with no leftovers. ReadPlainFile gives nothing for a missing
 * file or one longer than kPlainFileLimit.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/windows_files.h"
#include "store/plain_file.h"

namespace quenbo::windows_platform {
namespace {

namespace fs = std::filesystem;

class PlainFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named from the random seed and the test name, so runs and tests never share a folder. The
    // folder is removed but not created, so the first write must create it.
    folder = fs::temp_directory_path() /
             ("quenbo-plain-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fs::path folder;
  WindowsFiles files;
};

TEST_F(PlainFiles, AWriteCreatesItsFolderAndReplacesTheWholeFileLeavingNothingElse) {
  const fs::path file = folder / "settings.ini";
  EXPECT_EQ(ReadPlainFile(files, file), std::nullopt);
  ASSERT_TRUE(WritePlainFile(files, file, "[volume]\r\nmusic=60\r\neffects=100\r\n"));
  ASSERT_TRUE(WritePlainFile(files, file, "short"));
  EXPECT_EQ(ReadPlainFile(files, file), "short");
  EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
}

TEST_F(PlainFiles, AFileAboveTheLimitReadsAsNone) {
  const fs::path file = folder / "settings.ini";
  // A file of exactly the limit reads back. One byte more is still written but reads as none.
  const std::string limit(kPlainFileLimit, 'x');
  ASSERT_TRUE(WritePlainFile(files, file, limit));
  EXPECT_EQ(ReadPlainFile(files, file), limit);
  ASSERT_TRUE(WritePlainFile(files, file, limit + "y"));
  EXPECT_EQ(ReadPlainFile(files, file), std::nullopt);
}

}  // namespace
}  // namespace quenbo::windows_platform
