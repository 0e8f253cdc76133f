/*
 * Uses the folder the program runs from when it is not installed and files can be made there;
 * otherwise it uses the user data folder.
 */
#include "store/program_files.h"

namespace quenbo {

std::filesystem::path ProgramFilesFolder(Files& files) {
  const std::filesystem::path runDirectory = files.RunDirectory();
  if (!files.IsInstalledProgram() && files.CanCreateFilesIn(runDirectory)) return runDirectory;
  return files.UserDataDirectory();
}

}  // namespace quenbo
