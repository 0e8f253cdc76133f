#include "system/wait_clock.h"

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>

#include "system/local_calendar.h"

namespace quenbo::linux_platform {

DateTime WaitClock::Now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void WaitClock::Delay(int milliseconds) { WaitUntil({}, milliseconds); }

bool WaitClock::WaitUntil(const std::function<bool()>& done, int milliseconds) {
  if (milliseconds <= 0 || (done && done())) return true;
  // A nested loop rather than a sleep: the window repaints and timers tick while the game waits.
  wxEventLoop loop;
  wxTimer end;
  wxTimer ask;
  waits_.push_back({&loop, false, false});
  const std::size_t index = waits_.size() - 1;
  end.Bind(wxEVT_TIMER, [this, index](wxTimerEvent&) { EndWait(index); });
  end.StartOnce(milliseconds);
  if (done) {
    ask.Bind(wxEVT_TIMER, [this, index, &done](wxTimerEvent&) {
      if (done()) EndWait(index);
    });
    ask.Start(kAskEveryMilliseconds);
  }
  loop.Run();
  const bool endedEarly = waits_.back().endedEarly;
  waits_.pop_back();
  return !endedEarly;
}

CalendarTime WaitClock::LocalTime() { return LocalCalendar().LocalTime(); }

void WaitClock::EndWait(std::size_t index) {
  Wait& wait = waits_[index];
  if (wait.ending) return;  // asked twice, it would end a loop nested in it
  wait.ending = true;
  wait.loop->ScheduleExit();
}

void WaitClock::EndWaits() {
  for (std::size_t index = 0; index < waits_.size(); ++index) {
    waits_[index].endedEarly = true;
    EndWait(index);
  }
}

}  // namespace quenbo::linux_platform
