/*
 * Sets up a new minesweeper game. It lays 20 mines on a 12 by 12 field using clock-seeded draws,
 * zeroes the flag counters and starts the timer.
 */
#include "games/mines/minesweeper.h"

namespace quenbo {

namespace {

constexpr std::int32_t kFieldSize = 12;
constexpr std::int32_t kMineCount = 20;

}  // namespace

void NewMineField(GameContext& context, MinesState& state) {
  context.random.SeedFromClock();
  state.fieldSize = kFieldSize;
  state.mineCount = kMineCount;
  state.field = MineField(state.fieldSize);
  // The lambda passes the game's random source to LayMines as its draw function.
  LayMines(state.field, state.mineCount, [&context](std::int32_t low, std::int32_t high) {
    return context.random.Draw(low, high);
  });
  state.minesFlagged = 0;
  state.startTime = context.clock.Now();
  state.flagsPlaced = 0;
  context.ui.SetEnabled(Control::MineList, true);
  // Moving to (1, 1) also fills MineList with that cell's line, so the screen reader announces the
  // start.
  MoveCursor(context, state, 1, 1);
}

}  // namespace quenbo
