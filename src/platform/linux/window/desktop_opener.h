#pragma once

#include <filesystem>
#include <functional>

namespace quenbo::linux_platform {

// Hands the file to the desktop's default program for it (xdg-open), with no shell between
// them. False when the opener cannot be started at all; when it starts but ends without
// success, onFailure runs later from the main loop.
bool OpenOnDesktop(const std::filesystem::path& file, std::function<void()> onFailure);

}  // namespace quenbo::linux_platform
