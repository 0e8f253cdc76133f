#include "games/mines/minesweeper.h"

namespace quenbo {

void PauseMinesweeper(GameContext& context, MinesState& state) {
  state.pausedAt = context.clock.Now();
}

void ResumeMinesweeper(GameContext& context, MinesState& state) {
  // The game's start moves on by the time paused, so every time taken from it leaves that out.
  state.startTime += context.clock.Now() - state.pausedAt;
}

}  // namespace quenbo
