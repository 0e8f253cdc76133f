#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quenbo::windows_frontend {

// The number typed into an integer box: an optional leading '-' and at least one digit,
// nothing else, within the signed 32-bit range.
std::optional<std::int32_t> ParseInt32(const std::wstring& typed);

}  // namespace quenbo::windows_frontend
