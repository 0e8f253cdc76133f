#pragma once

#include <filesystem>

#include "ports/files.h"

namespace quenbo {

// The folder of the program's own files (rankings, settings): beside the program, as long as
// it is no installed program and a file can be made there; else the user's data folder.
std::filesystem::path ProgramFilesFolder(Files& files);

}  // namespace quenbo
