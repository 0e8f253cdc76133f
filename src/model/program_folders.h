#pragma once

#include <filesystem>

namespace quenbo {

// The folders of the run directory that hold the sound cues (WAV) and the music (MP3).
inline const std::filesystem::path kSoundFolder = "sounds";
inline const std::filesystem::path kMusicFolder = "music";

}  // namespace quenbo
