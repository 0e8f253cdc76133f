#pragma once

#include "ports/clock.h"

namespace quenbo::linux_platform {

// The system's local time, in the time zone the player has set.
class LocalCalendar final : public Calendar {
 public:
  CalendarTime LocalTime() override;
};

}  // namespace quenbo::linux_platform
