/*
 * Holds the mine field's rules. LayMines places the mines and stores each free cell's neighbour
 * count, which RevealFrom reads to decide where digging spreads. CountDugCells and MineScore turn
 * the field and the flags into results.
 */
#include "model/mine_field.h"

#include <algorithm>

namespace quenbo {

namespace {

constexpr std::int32_t kWinBaseScore = 4000;
constexpr std::int32_t kWinTimeCap = 1200;

}  // namespace

void LayMines(MineField& field, std::int32_t count, const DrawNumber& draw) {
  std::int32_t minesLaid = 0;
  // The count must not exceed Size() squared, as the loop only ends once that many distinct cells
  // hold a mine.
  while (minesLaid < count) {
    // X is drawn before Y, so a seeded generator always lays the same field.
    const std::int32_t x = draw(1, field.Size());
    const std::int32_t y = draw(1, field.Size());
    MineCell& cell = field.At(x, y);
    if (cell.hasMine) continue;
    cell.hasMine = true;
    ++minesLaid;
  }
  for (std::int32_t x = 1; x <= field.Size(); ++x) {
    for (std::int32_t y = 1; y <= field.Size(); ++y) {
      MineCell& cell = field.At(x, y);
      // Only free cells are counted, so the cell's own square never adds a mine, and mine cells
      // keep 0.
      if (!cell.hasMine) cell.adjacentMines = CountAdjacentMines(field, x, y);
    }
  }
}

std::int32_t CountAdjacentMines(const MineField& field, std::int32_t x, std::int32_t y) {
  std::int32_t mines = 0;
  for (std::int32_t i = x - 1; i <= x + 1; ++i) {
    for (std::int32_t j = y - 1; j <= y + 1; ++j) {
      if (field.Contains(i, j) && field.At(i, j).hasMine) ++mines;
    }
  }
  return mines;
}

void RevealFrom(MineField& field, std::int32_t x, std::int32_t y) {
  MineCell& cell = field.At(x, y);
  cell.dug = true;
  // A numbered cell is dug but not spread from, which makes it the border of the opened region.
  if (cell.adjacentMines != 0) return;
  // Depth first: a neighbour's whole region is dug before the next neighbour is looked at.
  for (std::int32_t i = x - 1; i <= x + 1; ++i) {
    for (std::int32_t j = y - 1; j <= y + 1; ++j) {
      if (!field.Contains(i, j)) continue;
      const MineCell& neighbour = field.At(i, j);
      // Already-dug cells stop the recursion, so each cell is entered at most once.
      if (!neighbour.hasMine && !neighbour.dug) RevealFrom(field, i, j);
    }
  }
}

std::int32_t CountDugCells(const MineField& field) {
  std::int32_t dug = 0;
  for (std::int32_t x = 1; x <= field.Size(); ++x) {
    for (std::int32_t y = 1; y <= field.Size(); ++y) {
      if (field.At(x, y).dug) ++dug;
    }
  }
  return dug;
}

std::int32_t MineScore(std::int32_t minesFlagged, std::int32_t mineCount, std::int32_t seconds) {
  // A win in 300 seconds scores 3700; a win taking 1200 seconds or more scores 2800.
  if (minesFlagged >= mineCount) return kWinBaseScore - std::min(seconds, kWinTimeCap);
  if (minesFlagged == 0) return 0;
  // Three flags give (3 + 1)² × 5 = 80.
  return (minesFlagged + 1) * (minesFlagged + 1) * 5;
}

}  // namespace quenbo
