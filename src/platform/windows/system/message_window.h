#pragma once

#include "system/windows_api.h"

namespace quenbo::windows_platform {

// A hidden message-only window of its own class, for the notifications the multimedia
// functions post; its procedure finds `owner` with OwnerOfMessageWindow. None on failure.
HWND CreateMessageWindow(const wchar_t* className, WNDPROC procedure, void* owner);

template <typename Owner>
Owner* OwnerOfMessageWindow(HWND window) {
  return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace quenbo::windows_platform
