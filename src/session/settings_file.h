#pragma once

#include <filesystem>

#include "session/app.h"

namespace quenbo {

// The player's settings are kept between runs in "settings.ini", in the same folder as the
// rankings: beside the program when it can be written there, else the user's data folder.
std::filesystem::path SettingsFile(App& app);

// Reads the file into the state; a missing or unreadable file means the defaults.
void LoadSettings(App& app);
// Writes the state's settings; a failed write is passed over, as every file error is.
void SaveSettings(App& app);

}  // namespace quenbo
