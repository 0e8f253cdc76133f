#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "ports/files.h"

namespace quenbo {

// Plain files (the settings) are small: anything bigger is no file of ours.
constexpr std::size_t kPlainFileLimit = 64 * 1024;

// The whole content; none when the file is missing, cannot be read, or is bigger than the
// limit.
std::optional<std::string> ReadPlainFile(Files& files, const std::filesystem::path& file);

// Replaces the whole file at once, creating its folder: a crash leaves the old content or the
// new one.
FileWrite WritePlainFile(Files& files, const std::filesystem::path& file,
                         const std::string& bytes);

}  // namespace quenbo
