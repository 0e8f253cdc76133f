/*
 * Checks where ProgramDataFolder places a program's data, given the program's folder. Per the
 * cases, the folder itself is used when it holds a sounds folder, has nothing installed beside it,
 * or is not a games folder. A games folder under usr or usr/local without sounds is sent to
 * share/games/quenbo under the same prefix.
 */
#include "files/program_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temporary_folder.h"

namespace quenbo::linux_platform {
namespace {

namespace fs = std::filesystem;

TEST(ProgramDataFolder, FoundBesideTheProgramOrWhereAnInstallPutIt) {
  struct Case {
    const char* what;
    std::vector<std::string> folders;  // made under a fresh root before the lookup
    std::string program;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"the ready-to-play folder", {"dist/sounds"}, "dist", "dist"},
      {"installed under /usr", {"usr/games", "usr/share/games/quenbo/sounds"}, "usr/games",
       "usr/share/games/quenbo"},
      {"installed under /usr/local", {"usr/local/games", "usr/local/share/games/quenbo"},
       "usr/local/games", "usr/local/share/games/quenbo"},
      {"sounds beside an installed program win", {"usr/games/sounds", "usr/share/games/quenbo"},
       "usr/games", "usr/games"},
      {"a games folder with nothing installed beside it", {"opt/games"}, "opt/games",
       "opt/games"},
      {"a folder of another name is never redirected", {"usr/bin", "usr/share/games/quenbo"},
       "usr/bin", "usr/bin"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Each case gets a fresh root, so folders made for an earlier case cannot redirect a later
    // one.
    testing::TemporaryFolder root;
    // create_directories also makes every parent, so "usr/share/games/quenbo/sounds" makes the
    // quenbo folder too.
    for (const std::string& folder : test.folders) fs::create_directories(root.path() / folder);
    // Both sides sit under the same root, so this compares whole paths: root/usr/games is expected
    // to become root/usr/share/games/quenbo.
    EXPECT_EQ(ProgramDataFolder(root.path() / test.program), root.path() / test.expected);
  }
}

}  // namespace
}  // namespace quenbo::linux_platform
