#include "wait_clock.h"

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>

namespace quenbo::linux_frontend {

DateTime WaitClock::Now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void WaitClock::Delay(int milliseconds) {
  if (milliseconds <= 0) return;
  // A nested loop rather than a sleep: the window repaints and timers tick while the game waits.
  wxEventLoop loop;
  wxTimer end;
  end.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
  end.StartOnce(milliseconds);
  ++waits_;
  loop.Run();
  --waits_;
}

}  // namespace quenbo::linux_frontend
