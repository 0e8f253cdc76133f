#pragma once

#include <cstdint>

namespace quenbo {

// Milliseconds on a clock that never jumps when the system time is changed.
using DateTime = std::int64_t;

// Whole seconds from start to end, truncated toward zero.
inline std::int32_t SecondsBetween(DateTime start, DateTime end) {
  return static_cast<std::int32_t>((end - start) / 1000);
}

// The local wall-clock time, as the player's calendar and watch show it.
struct CalendarTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Calendar {
 public:
  virtual ~Calendar() = default;

  virtual CalendarTime LocalTime() = 0;
};

class Clock : public Calendar {
 public:
  virtual DateTime Now() = 0;
  // Blocks the game for the given time; the window keeps repainting and takes no input.
  virtual void Delay(int milliseconds) = 0;
};

}  // namespace quenbo
