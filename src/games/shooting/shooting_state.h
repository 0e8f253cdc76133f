#pragma once

#include <cstdint>

#include "model/one_based.h"
#include "model/target_slot.h"
#include "ports/clock.h"

namespace quenbo {

// The shooting gallery's part of the program's state.
struct ShootingState {
  std::int32_t level = 0;
  std::int32_t hits = 0;        // of the current round
  std::int32_t shotsFired = 0;  // of the current round
  std::int32_t ticks = 0;       // of the current round
  std::int32_t bullets = 0;     // left in the magazine
  bool busy = false;            // keys are dropped while true
  DateTime busyEndsAt = 0;      // when the key lock ends
  std::int32_t busyLeft = 0;    // milliseconds of the key lock left while the round is paused
  std::int32_t aim = 0;         // position 1 to 5, 3 the centre
  OneBased<TargetSlot, 5> targets;
  TargetSlot blankTarget;
  std::int32_t hitRate = 0;  // percent, of the last round
  std::int32_t score = 0;    // the points of every round played
  std::int32_t targetsDowned = 0;
};

}  // namespace quenbo
