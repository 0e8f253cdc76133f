#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "system/windows_api.h"
// needs windows.h first
#include <mmsystem.h>
// needs mmsystem.h first
#include <mmreg.h>

namespace quenbo::windows_platform {

// A sound ready for a waveOut device: its 8- or 16-bit PCM format and its samples.
struct PcmSound {
  WAVEFORMATEX format{};
  std::string samples;
};

// The bytes of a PCM WAV file, as they are.
std::optional<PcmSound> ParsePcmWave(const std::string& bytes);

// The bytes of an MP3 file, decoded whole by the MP3 codec that Windows offers through the
// Audio Compression Manager. The silence that the encoder and the decoder put before the sound
// and after it (as the encoder's LAME tag states) is left out, so the sound starts at once.
std::optional<PcmSound> DecodeMp3(const std::string& bytes);

// A sound file read whole and decoded by its extension (.wav or .mp3); nothing for any other
// file, or one that cannot be read or decoded.
std::optional<PcmSound> DecodeSoundFile(const std::filesystem::path& file);

}  // namespace quenbo::windows_platform
