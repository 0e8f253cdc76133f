/*
 * Keeps the game's time on Windows: Now counts milliseconds on the performance counter, and
 * LocalTime reads the wall clock. Delay keeps dispatching the thread's non-input messages while it
 * waits, and returns at once after EndWaits has set ended_.
 */
#include "system/message_loop_clock.h"

#include "system/windows_api.h"

namespace quenbo::windows_platform {

namespace {

bool IsPlayerInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

}  // namespace

DateTime MessageLoopClock::Now() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  // The count is split into whole seconds and remainder so that count is never multiplied by 1000
  // whole and cannot overflow. With frequency 10,000,000 and count 25,000,000, this gives 2*1000 +
  // 5,000,000*1000/10,000,000 = 2500 ms.
  return static_cast<DateTime>(count.QuadPart / frequency.QuadPart * 1000 +
                               count.QuadPart % frequency.QuadPart * 1000 / frequency.QuadPart);
}

void MessageLoopClock::Delay(int milliseconds) {
  DateTime end = Now() + milliseconds;
  for (;;) {
    MSG message;
    while (!ended_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that owns it
        return;
      }
      // Keys and clicks are removed from the queue and dropped unseen.
      if (!IsPlayerInput(message.message)) DispatchMessageW(&message);
    }
    DateTime now = Now();
    if (ended_ || now >= end) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

CalendarTime MessageLoopClock::LocalTime() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace quenbo::windows_platform
