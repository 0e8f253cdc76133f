#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quenbo::linux_frontend {

// What the player typed into a number box, read as a signed 32-bit integer: an optional
// leading "-" and at least one digit, nothing else. No value for anything else.
std::optional<std::int32_t> ParseSignedInteger(std::string_view typed);

}  // namespace quenbo::linux_frontend
