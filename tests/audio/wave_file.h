#pragma once

#include <filesystem>

#include "mixer_output.h"

namespace quenbo::testing {

// Writes 16-bit stereo PCM at 44.1 kHz, the mixer's own format, so it is played unchanged.
void WriteWave(const std::filesystem::path& file, const Frames& frames);

// `count` copies of one frame: a sound that is easy to find again in a mix.
Frames Steady(Frame value, std::size_t count);

}  // namespace quenbo::testing
