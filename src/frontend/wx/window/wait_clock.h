#pragma once

#include "platform/clock.h"

namespace quenbo::linux_frontend {

// Monotonic time, and waits that keep the window painted while the player's input is dropped.
class WaitClock final : public Clock {
 public:
  DateTime Now() override;
  void Delay(int milliseconds) override;

  // True while a Delay runs: the application drops keys, clicks and commands meanwhile.
  bool Waiting() const { return waits_ > 0; }

 private:
  int waits_ = 0;
};

}  // namespace quenbo::linux_frontend
