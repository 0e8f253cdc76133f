#pragma once

#include <string>
#include <string_view>

#include "model/volume_settings.h"

namespace quenbo {

// The player's settings as the settings file spells them: plain INI, [volume] with music= and
// effects= in percent. Every value the text does not give rightly (a garbled line, a number off
// the steps, nothing at all) keeps its default.
VolumeSettings ParseSettings(std::string_view text);
std::string FormatSettings(const VolumeSettings& volume);

}  // namespace quenbo
