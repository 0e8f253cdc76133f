#pragma once

#include <optional>
#include <string>

#include "system/windows_api.h"

namespace quenbo::windows_platform {

// A modal box with a prompt, one line of entry, OK and Cancel, built in memory. Gives the
// typed text on OK and no value on Cancel.
std::optional<std::wstring> AskForText(HWND owner, const std::wstring& prompt,
                                       const std::wstring& caption,
                                       const std::wstring& initialText);
// What the entry of the box being asked holds now; none when no box is open.
std::optional<std::wstring> TextOfOpenInputBox();

}  // namespace quenbo::windows_platform
