#include "games/mines/minesweeper.h"

namespace quenbo {

namespace {

constexpr std::int32_t kFieldSize = 12;
constexpr std::int32_t kMineCount = 20;

}  // namespace

void NewMineField(App& app) {
  AppState& state = app.state;
  app.random.SeedFromClock();
  state.fieldSize = kFieldSize;
  state.mineCount = kMineCount;
  state.field = MineField(state.fieldSize);
  LayMines(state.field, state.mineCount,
           [&app](std::int32_t low, std::int32_t high) { return app.random.Draw(low, high); });
  state.minesFlagged = 0;
  state.startTime = app.clock.Now();
  state.flagsPlaced = 0;
  app.ui.SetEnabled(Control::MineList, true);
  MoveCursor(app, 1, 1);
}

}  // namespace quenbo
