#include "window/held_key_filter.h"

namespace quenbo::windows_platform {

namespace {

// The filter of the innermost box of this thread; a hook procedure has no data of its own.
thread_local HeldKeyFilter* activeFilter = nullptr;

constexpr LPARAM kRepeatBit = LPARAM{1} << 30;  // the key was already down before this message

}  // namespace

// A box's own message loop hands every message to WH_MSGFILTER (MSGF_DIALOGBOX) before it
// is translated, so a dropped key press never becomes a character either. One hook serves
// the boxes opened inside others.
HeldKeyFilter::HeldKeyFilter(Box box) : outer_(activeFilter), box_(box) {
  if (!outer_) hook_ = SetWindowsHookExW(WH_MSGFILTER, FilterProc, nullptr, GetCurrentThreadId());
  activeFilter = this;
}

HeldKeyFilter::~HeldKeyFilter() {
  if (hook_) UnhookWindowsHookEx(hook_);
  activeFilter = outer_;
}

LRESULT CALLBACK HeldKeyFilter::FilterProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 && activeFilter && activeFilter->Drops(*reinterpret_cast<MSG*>(lParam))) {
    return TRUE;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool HeldKeyFilter::Drops(const MSG& message) {
  std::size_t key = message.wParam & 0xFF;
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if ((message.lParam & kRepeatBit) == 0) {
        pressedSinceOpen_.set(key);
        return false;
      }
      if (pressedSinceOpen_.test(key)) return false;
      repeatedIntoBox_.set(key);
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      pressedSinceOpen_.reset(key);
      if (repeatedIntoBox_.test(key)) {
        repeatedIntoBox_.reset(key);
        if (box_ == Box::Message) EndDialog(GetAncestor(message.hwnd, GA_ROOT), kBoxPresentedAgain);
      }
      return false;
    default: return false;
  }
}

}  // namespace quenbo::windows_platform
