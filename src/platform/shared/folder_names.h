#pragma once

#include <filesystem>
#include <vector>

namespace quenbo {

// The names in a folder, as std::filesystem lists them on every system; none when it cannot
// be read.
std::vector<std::filesystem::path> NamesInFolder(const std::filesystem::path& folder);

}  // namespace quenbo
