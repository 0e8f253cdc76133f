/*
 * Creates a hidden message-only window, parented to HWND_MESSAGE, whose procedure finds its owner
 * object through the window's user data.
 */
#include "system/message_window.h"

namespace quenbo::windows_platform {

HWND CreateMessageWindow(const wchar_t* className, WNDPROC procedure, void* owner) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);  // fails harmlessly when a second instance registers again
  HWND window = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
  // This is set only after creation, so messages sent during CreateWindowExW find no owner.
  if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
  return window;
}

}  // namespace quenbo::windows_platform
