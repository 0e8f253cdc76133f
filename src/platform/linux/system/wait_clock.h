#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "ports/clock.h"

class wxEventLoop;

namespace quenbo::linux_platform {

// Monotonic time, and waits that keep the window painted while the player's input is dropped.
class WaitClock final : public Clock {
 public:
  DateTime Now() override;
  void Delay(int milliseconds) override;
  // A wait as Delay's that ends as soon as done() holds (asked every few milliseconds). False
  // when EndWaits ended it.
  bool WaitUntil(const std::function<bool()>& done, int milliseconds);
  CalendarTime LocalTime() override;

  // True while a Delay runs: the application drops keys, clicks and commands meanwhile.
  bool Waiting() const { return !waits_.empty(); }
  // Ends every wait that runs now at once, as when the window is closing.
  void EndWaits();

 private:
  void EndWait(std::size_t index);

  static constexpr int kAskEveryMilliseconds = 2;

  struct Wait {
    wxEventLoop* loop;
    bool ending;
    bool endedEarly;
  };
  std::vector<Wait> waits_;  // innermost last
};

}  // namespace quenbo::linux_platform
