#pragma once

#include <cstdint>

namespace quenbo {

// One of the five target positions; all zero when no target stands there.
struct TargetSlot {
  bool active = false;
  std::int32_t hardness = 0;   // hits still needed to destroy the standing target
  std::int32_t countdown = 0;  // fall passes left before the target falls
};

}  // namespace quenbo
