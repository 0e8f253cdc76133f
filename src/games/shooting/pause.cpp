#include <algorithm>

#include "games/shooting/shooting.h"

namespace quenbo {

void PauseShootingRound(GameContext& context, ShootingState& state) {
  context.ui.SetTimerPeriod(Timer::GameTimer, 0);
  if (!state.busy) return;
  context.ui.SetTimerPeriod(Timer::BusyTimer, 0);
  // A lock whose tick is already due still holds the keys for a moment after the pause.
  state.busyLeft = static_cast<std::int32_t>(std::max<DateTime>(
      1, state.busyEndsAt - context.clock.Now()));
}

void ResumeShootingRound(GameContext& context, ShootingState& state) {
  // The round goes on from the tick it stood at: the ticks left and every target's countdown
  // are what they were.
  context.ui.SetTimerPeriod(Timer::GameTimer, kShootingTickMilliseconds);
  if (state.busy) BeginBusy(context, state, state.busyLeft);
}

}  // namespace quenbo
