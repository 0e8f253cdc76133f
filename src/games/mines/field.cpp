#include "games/mines/minesweeper.h"

namespace quenbo {

namespace {

constexpr std::int32_t kFieldSize = 12;
constexpr std::int32_t kMineCount = 20;

void LayMines(App& app) {
  AppState& state = app.state;
  std::int32_t minesLaid = 0;
  while (minesLaid < state.mineCount) {
    // X is drawn before Y, so a seeded generator always lays the same field.
    const std::int32_t x = app.random.Draw(1, state.fieldSize);
    const std::int32_t y = app.random.Draw(1, state.fieldSize);
    MineCell& cell = state.field.At(x, y);
    if (cell.hasMine) continue;
    cell.hasMine = true;
    ++minesLaid;
  }
}

void CountAllNeighbours(App& app) {
  AppState& state = app.state;
  for (std::int32_t x = 1; x <= state.fieldSize; ++x) {
    for (std::int32_t y = 1; y <= state.fieldSize; ++y) {
      MineCell& cell = state.field.At(x, y);
      if (!cell.hasMine) cell.adjacentMines = CountAdjacentMines(app, x, y);
    }
  }
}

}  // namespace

void NewMineField(App& app) {
  AppState& state = app.state;
  app.random.SeedFromClock();
  state.fieldSize = kFieldSize;
  state.mineCount = kMineCount;
  state.field = MineField(state.fieldSize);
  LayMines(app);
  CountAllNeighbours(app);
  state.minesFlagged = 0;
  state.startTime = app.clock.Now();
  state.flagsPlaced = 0;
  app.ui.SetEnabled(Control::MineList, true);
  MoveCursor(app, 1, 1);
}

std::int32_t CountAdjacentMines(const App& app, std::int32_t x, std::int32_t y) {
  const AppState& state = app.state;
  std::int32_t mines = 0;
  for (std::int32_t i = x - 1; i <= x + 1; ++i) {
    for (std::int32_t j = y - 1; j <= y + 1; ++j) {
      if (state.field.Contains(i, j) && state.field.At(i, j).hasMine) ++mines;
    }
  }
  return mines;
}

void RevealFrom(App& app, std::int32_t x, std::int32_t y) {
  AppState& state = app.state;
  MineCell& cell = state.field.At(x, y);
  cell.dug = true;
  if (cell.adjacentMines != 0) return;
  // Depth first: a neighbour's whole region is dug before the next neighbour is looked at.
  for (std::int32_t i = x - 1; i <= x + 1; ++i) {
    for (std::int32_t j = y - 1; j <= y + 1; ++j) {
      if (!state.field.Contains(i, j)) continue;
      const MineCell& neighbour = state.field.At(i, j);
      if (!neighbour.hasMine && !neighbour.dug) RevealFrom(app, i, j);
    }
  }
}

}  // namespace quenbo
