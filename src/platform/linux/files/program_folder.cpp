/*
 * Picks where the program's data lies: its own folder when the sound folder is there, else a
 * sibling share/games/quenbo of a folder named games if it exists, so /usr/games gives
 * /usr/share/games/quenbo, else the folder itself.
 */
#include "files/program_folder.h"

#include <system_error>

#include "model/program_folders.h"

namespace quenbo::linux_platform {

std::filesystem::path ProgramDataFolder(const std::filesystem::path& programFolder) {
  std::error_code error;
  if (std::filesystem::is_directory(programFolder / kSoundFolder, error)) return programFolder;
  if (programFolder.filename() == "games") {
    const std::filesystem::path installed =
        programFolder.parent_path() / "share" / "games" / "quenbo";
    if (std::filesystem::is_directory(installed, error)) return installed;
  }
  return programFolder;
}

}  // namespace quenbo::linux_platform
