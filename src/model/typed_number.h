#pragma once

#include <cstdint>
#include <optional>

#include "model/text.h"

namespace quenbo {

// What the player typed into a number box, read as the signed 32-bit integer it shows: blanks
// around it are ignored, a "+" or "-" may lead, and the full-width digits, signs and spaces a
// Chinese input method types count as their ASCII forms. No value for anything else.
std::optional<std::int32_t> ParseTypedInteger(const Text& typed);

}  // namespace quenbo
