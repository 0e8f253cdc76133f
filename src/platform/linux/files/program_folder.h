#pragma once

#include <filesystem>

namespace quenbo::linux_platform {

// The folder that holds the game's sounds, music and readme, given the folder of the program
// itself. The ready-to-play folder keeps them beside the program; an installed program lives
// in .../games and finds them in .../share/games/quenbo.
std::filesystem::path ProgramDataFolder(const std::filesystem::path& programFolder);

}  // namespace quenbo::linux_platform
