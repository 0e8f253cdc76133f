#pragma once

#include <string>

#include "model/text.h"

namespace quenbo::windows_platform {

// Texts of the core are GBK bytes; the W functions of Windows take UTF-16.
// A byte sequence that is no GBK character becomes "?".
std::wstring WideFromGbk(const Text& text);
Text GbkFromWide(const std::wstring& text);

}  // namespace quenbo::windows_platform
