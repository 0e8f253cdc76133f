#pragma once

#include "platform/clock.h"

namespace quenbo::windows_frontend {

// The performance counter for the time; a wait keeps the window painted while dropping the
// player's keys and clicks.
class MessageLoopClock final : public Clock {
 public:
  DateTime Now() override;
  void Delay(int milliseconds) override;
};

}  // namespace quenbo::windows_frontend
