#pragma once

#include "ports/clock.h"

namespace quenbo::windows_platform {

// The performance counter for the time; a wait keeps the window painted while dropping the
// player's keys and clicks.
class MessageLoopClock final : public Clock {
 public:
  DateTime Now() override;
  void Delay(int milliseconds) override;
  CalendarTime LocalTime() override;

  // Ends the wait that runs now, and every later one at once: the window is closing.
  void EndWaits() { ended_ = true; }

 private:
  bool ended_ = false;
};

}  // namespace quenbo::windows_platform
