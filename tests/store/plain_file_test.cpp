/*
 * Exercises the plain-file store on the real Linux file layer inside a temporary folder. It covers
 * reads and writes, the size limit, and writes cut short by a kill or by running out of space.
 * Those two cases fork a child writer, so it can be killed or limited without touching the process
 * running the checks. After each one, the folder must hold only the file itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/linux_files.h"
#include "store/plain_file.h"
#include "temporary_folder.h"

namespace quenbo {
namespace {

using linux_platform::LinuxFiles;

// Reads the raw bytes directly rather than through ReadPlainFile, so the result does not depend on
// the code being checked.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PlainFile : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder;
  std::filesystem::path file = folder / "settings.ini";
  LinuxFiles files;
};

TEST_F(PlainFile, AWriteCreatesItsFolderAndReplacesTheWholeFile) {
  const std::filesystem::path nested = folder / "data" / "quenbo" / "settings.ini";
  EXPECT_EQ(ReadPlainFile(files, nested), std::nullopt);
  ASSERT_TRUE(WritePlainFile(files, nested, "[volume]\r\nmusic=60\r\neffects=100\r\n"));
  ASSERT_TRUE(WritePlainFile(files, nested, "short"));
  EXPECT_EQ(ReadPlainFile(files, nested), "short");
  // A folder's path must read as nullopt, not as contents.
  EXPECT_EQ(ReadPlainFile(files, folder / "data"), std::nullopt) << "a folder is no file";
}

TEST_F(PlainFile, AFileAboveTheLimitReadsAsNone) {
  // Exactly kPlainFileLimit bytes still read back. One byte more makes the read give nullopt,
  // although the write of it succeeds.
  const std::string limit(kPlainFileLimit, 'x');
  ASSERT_TRUE(WritePlainFile(files, file, limit));
  EXPECT_EQ(ReadPlainFile(files, file), limit);
  ASSERT_TRUE(WritePlainFile(files, file, limit + "y"));
  EXPECT_EQ(ReadPlainFile(files, file), std::nullopt);
}

// A writer killed at any moment leaves one whole version of the file, and the next write
// removes what the dead writers left behind.
TEST_F(PlainFile, WritersKilledAtAnyMomentLeaveAWholeVersion) {
  const std::string versions[] = {std::string(5000, 'a') + "\n", std::string(3000, 'b') + "\n"};
  ASSERT_TRUE(WritePlainFile(files, file, versions[0]));
  // A fixed seed gives the same kill times on every run.
  std::mt19937 random(20261213);
  for (int round = 0; round < 40; ++round) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    // The child writes the two versions in turn and never returns; only the kill ends it.
    if (writer == 0) {
      LinuxFiles own;
      for (unsigned i = 0;; ++i) WritePlainFile(own, file, versions[i % 2]);
    }
    // Up to 20 ms of writing before SIGKILL, so the kill lands at varying points inside a write.
    usleep(std::uniform_int_distribution<useconds_t>(0, 20'000)(random));
    kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    const std::string now = Contents(file);
    EXPECT_TRUE(now == versions[0] || now == versions[1]) << "round " << round << ": "
                                                          << now.size() << " bytes";
  }
  // One write by a live writer must clear whatever the killed writers left behind.
  ASSERT_TRUE(WritePlainFile(files, file, "last"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.ini"});
}

// Out of disk space (here a file size limit), a write fails and the old file stays whole.
TEST_F(PlainFile, AWriteThatRunsOutOfSpaceKeepsTheOldFile) {
  ASSERT_TRUE(WritePlainFile(files, file, "old settings"));
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // With SIGXFSZ ignored, going over the limit makes the write fail instead of killing the
    // child.
    signal(SIGXFSZ, SIG_IGN);
    // A 100-byte file size limit makes the 1000-byte write fail partway through.
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    LinuxFiles child;
    // Exit status 0 means the write reported failure, which is what the parent expects.
    _exit(WritePlainFile(child, file, std::string(1000, 'n')) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail";
  EXPECT_EQ(ReadPlainFile(files, file), "old settings");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.ini"});
}

}  // namespace
}  // namespace quenbo
