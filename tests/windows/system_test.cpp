/*
 * Tests MessageLoopClock: Delay dispatches the thread's messages while it waits, EndWaits or a
 * posted quit cuts a wait short, and Now counts milliseconds. RecordingWindow is the receiving
 * end. It keeps its own pointer in the window's user data, so the static Proc can record each
 * message that Delay dispatches to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "system/message_loop_clock.h"
#include "system/windows_api.h"

namespace quenbo::windows_platform {
namespace {

// A message-only window (no display needed) that notes every message it is given.
class RecordingWindow {
 public:
  RecordingWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuenboRecordingWindow";
    RegisterClassW(&windowClass);
    handle = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                             nullptr, windowClass.hInstance, nullptr);
    // Set only after creation, so messages sent while the window is being created reach Proc with
    // no pointer yet, which is why Proc checks for null.
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~RecordingWindow() { DestroyWindow(handle); }
  bool Received(UINT message) const { return received.count(message) != 0; }

  HWND handle;
  std::multiset<UINT> received;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self) self->received.insert(message);
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

// A close that arrives during a wait (here a timer stands in for it) ends the wait at once, and
// no later wait holds the closing window either.
MessageLoopClock* clockToEnd = nullptr;

TEST(MessageLoopClock, AnEndedWaitReturnsAtOnceAndSoDoesEveryLaterOne) {
  MessageLoopClock clock;
  clockToEnd = &clock;
  // A window-less timer only fires when some loop dispatches its WM_TIMER, here Delay's. A
  // capture-free lambda converts to TIMERPROC, which is why the clock is reached through the
  // global clockToEnd.
  const UINT_PTR timer =
      SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { clockToEnd->EndWaits(); });
  const DateTime start = clock.Now();
  clock.Delay(20000);
  const DateTime ended = clock.Now();
  KillTimer(nullptr, timer);
  // The timer ends the wait after about 50 ms, so a result under 40 ms means Delay returned before
  // it fired.
  EXPECT_GE(ended - start, 40);
  EXPECT_LT(ended - start, 10000) << "the wait ran on after it was ended";
  // EndWaits leaves the clock ended, so this second 20000 ms Delay must also return at once.
  clock.Delay(20000);
  EXPECT_LT(clock.Now() - ended, 10000);
}

TEST(MessageLoopClock, DelayWaitsDeliveringEverythingButThePlayersInput) {
  RecordingWindow window;
  ASSERT_NE(window.handle, nullptr);
  window.received.clear();
  PostMessageW(window.handle, WM_KEYDOWN, VK_LEFT, 0);
  PostMessageW(window.handle, WM_CHAR, L' ', 0);
  PostMessageW(window.handle, WM_LBUTTONDOWN, 0, 0);
  PostMessageW(window.handle, WM_NCLBUTTONDOWN, HTCLOSE, 0);
  PostMessageW(window.handle, WM_APP, 0, 0);
  // Posts WM_TIMER to the window every 50 ms, so a 300 ms Delay should dispatch several of them.
  SetTimer(window.handle, 1, 50, nullptr);

  MessageLoopClock clock;
  DateTime start = clock.Now();
  clock.Delay(300);
  DateTime waited = clock.Now() - start;
  KillTimer(window.handle, 1);

  EXPECT_GE(waited, 300);
  EXPECT_LT(waited, 2000);
  EXPECT_TRUE(window.Received(WM_APP));
  EXPECT_TRUE(window.Received(WM_TIMER)) << "timers tick during a wait";
  for (UINT input : {WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_NCLBUTTONDOWN}) {
    EXPECT_FALSE(window.Received(input)) << "message " << input;
  }
  // PM_NOREMOVE only looks, so this shows the keyboard and client-area mouse messages were taken
  // from the queue, not left in it.
  MSG left;
  EXPECT_FALSE(PeekMessageW(&left, window.handle, WM_KEYFIRST, WM_MOUSELAST, PM_NOREMOVE))
      << "dropped input is gone, not postponed";
}

TEST(MessageLoopClock, AQuitDuringAWaitEndsItAndStaysForTheMainLoop) {
  MessageLoopClock clock;
  // The quit flag is set before the wait, so Delay(5000) must return early and leave WM_QUIT, with
  // its exit code 7, for the peek below.
  PostQuitMessage(7);
  DateTime start = clock.Now();
  clock.Delay(5000);
  EXPECT_LT(clock.Now() - start, 1000);
  MSG quit;
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 7u);
}

TEST(MessageLoopClock, NowCountsMilliseconds) {
  MessageLoopClock clock;
  DateTime start = clock.Now();
  // The 190 ms lower bound leaves room for Sleep and clock granularity.
  Sleep(200);
  DateTime elapsed = clock.Now() - start;
  EXPECT_GE(elapsed, 190);
  EXPECT_LT(elapsed, 2000);
}

}  // namespace
}  // namespace quenbo::windows_platform
