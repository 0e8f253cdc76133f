/*
 * Unit tests for the mine field model: laying mines from scripted draws, neighbour counts, flood
 * reveal and MineScore. LaidWith turns cells into a queue of numbers, X then Y for each cell. It
 * hands them to LayMines as the random source, checks that every draw asks for 1..12, and checks
 * that every scripted number is used. CellsWhere scans X outer and Y inner, so its results come
 * ordered by X, then by Y. That order is what the expected cell lists are compared against.
 */
#include "model/mine_field.h"

#include <gtest/gtest.h>

#include <deque>

#include "support/mine_layouts.h"

namespace quenbo {
namespace {

using testing::Cell;
using testing::kCountLayout;
using testing::kWallLayout;
using testing::Sorted;

// Coordinates run from 1 to kSize on both axes.
constexpr int kSize = 12;

// This is the 7 x 7 block that a reveal inside the wall layout digs whole (49 cells), as the
// reveal tests below show.
bool InsideTheWall(int x, int y) { return x <= 7 && y <= 7; }

// A 12 x 12 field laid by drawing exactly these cells, X before Y; a cell listed twice is a
// re-draw of a taken one.
MineField LaidWith(const std::vector<Cell>& draws, int mines = 20) {
  std::deque<std::int32_t> numbers;
  for (const Cell& cell : draws) {
    numbers.push_back(cell.x);
    numbers.push_back(cell.y);
  }
  MineField field(kSize);
  LayMines(field, mines, [&numbers](std::int32_t low, std::int32_t high) {
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, kSize);
    // On an overrun the draw still returns a valid number, so LayMines can finish and the failure
    // is reported, instead of the draw reading an empty deque.
    if (numbers.empty()) {
      ADD_FAILURE() << "more draws than scripted";
      return low;
    }
    const std::int32_t number = numbers.front();
    numbers.pop_front();
    return number;
  });
  // A leftover number would mean LayMines stopped drawing early, for example by counting a re-draw
  // of a taken cell as a mine.
  EXPECT_TRUE(numbers.empty()) << "the field did not use every scripted draw";
  return field;
}

std::vector<Cell> CellsWhere(const MineField& field, bool (*test)(const MineCell&)) {
  std::vector<Cell> found;
  for (int x = 1; x <= field.Size(); ++x) {
    for (int y = 1; y <= field.Size(); ++y) {
      if (test(field.At(x, y))) found.push_back({x, y});
    }
  }
  return found;
}
std::vector<Cell> Mines(const MineField& field) {
  return CellsWhere(field, [](const MineCell& cell) { return cell.hasMine; });
}
std::vector<Cell> DugCells(const MineField& field) {
  return CellsWhere(field, [](const MineCell& cell) { return cell.dug; });
}

TEST(MineField, RedrawsOfATakenCellStillLayExactlyTwentyDistinctMinesWithXDrawnFirst) {
  std::vector<Cell> draws = kCountLayout;
  // Positions count cells, not numbers, and each inserted cell costs two draws. With three
  // re-draws the field still holds exactly the layout's 20 mines.
  draws.insert(draws.begin() + 4, Cell{2, 1});   // taken three draws earlier
  draws.insert(draws.begin() + 12, Cell{1, 5});  // taken earlier
  draws.insert(draws.begin() + 13, Cell{1, 5});  // and drawn again at once
  const MineField field = LaidWith(draws);

  EXPECT_EQ(Mines(field), Sorted(kCountLayout));
  // (1, 5) was drawn as X 1, Y 5: its mirror cell stays free.
  EXPECT_TRUE(field.At(1, 5).hasMine);
  EXPECT_FALSE(field.At(5, 1).hasMine);
}

TEST(MineField, EveryFreeCellCountsTheMinesAroundIt) {
  const MineField field = LaidWith(kCountLayout);

  struct Case {
    Cell cell;
    int mines;
  };
  const Case cases[] = {
      {{1, 1}, 3}, {{12, 1}, 0}, {{1, 12}, 0},                 // corners see three cells
      {{1, 6}, 5}, {{1, 3}, 2},  {{11, 1}, 1},                 // edges see five
      {{6, 6}, 8}, {{3, 5}, 2},  {{4, 6}, 3},  {{11, 11}, 3},  // inner cells see eight
      {{2, 2}, 0}, {{6, 5}, 0},                                // a mine keeps 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(field.At(c.cell.x, c.cell.y).adjacentMines, c.mines) << c.cell;
  }

  // The whole field against a count made the other way round: each mine adds one to every
  // cell of the 3 x 3 block around it, its own included.
  int expected[13][13] = {};
  for (const Cell& mine : kCountLayout) {
    for (int x = mine.x - 1; x <= mine.x + 1; ++x) {
      for (int y = mine.y - 1; y <= mine.y + 1; ++y) {
        // The bounds test clips the 3 x 3 blocks of mines on an edge or corner.
        if (x >= 1 && x <= 12 && y >= 1 && y <= 12) ++expected[x][y];
      }
    }
  }
  for (int x = 1; x <= 12; ++x) {
    for (int y = 1; y <= 12; ++y) {
      const MineCell& cell = field.At(x, y);
      // For a free cell its own square adds nothing. So the stored count is the neighbour count on
      // free cells and 0 on mines, while CountAdjacentMines matches the block count for every
      // cell, mine cells included.
      EXPECT_EQ(cell.adjacentMines, cell.hasMine ? 0 : expected[x][y]) << Cell{x, y};
      EXPECT_EQ(CountAdjacentMines(field, x, y), expected[x][y]) << Cell{x, y};
    }
  }
}

TEST(MineField, RevealOfACountZeroCellDigsItsRegionAndTheNumberedBorderOnly) {
  MineField field = LaidWith(kWallLayout);
  // (3, 2) has no mines around it, so the reveal spreads through the zero region. The numbered
  // cells on its border are dug, but the reveal does not spread from them.
  RevealFrom(field, 3, 2);

  std::vector<Cell> block;
  for (int x = 1; x <= 7; ++x) {
    for (int y = 1; y <= 7; ++y) block.push_back({x, y});
  }
  // The border cell (7, 7) touches the zero region only across a corner.
  EXPECT_EQ(DugCells(field), block);
  EXPECT_EQ(CountDugCells(field), 49);
  EXPECT_EQ(field.At(7, 7).adjacentMines, 5);
  EXPECT_EQ(field.At(7, 1).adjacentMines, 2);
}

TEST(MineField, RevealFromOutsideTheWallDigsEveryFreeCellThereAndNoMine) {
  MineField field = LaidWith(kWallLayout);
  // The wall stops the flood. Every free cell outside the block is dug, and none inside it is.
  RevealFrom(field, 10, 5);

  std::vector<Cell> outside;
  for (int x = 1; x <= 12; ++x) {
    for (int y = 1; y <= 12; ++y) {
      if (!InsideTheWall(x, y) && !field.At(x, y).hasMine) outside.push_back({x, y});
    }
  }
  // 144 cells, less 49 in the block and 20 mines, leaves 75 free cells outside.
  EXPECT_EQ(outside.size(), 144u - 49u - 20u);
  EXPECT_EQ(DugCells(field), outside);
}

TEST(MineField, RevealOfANumberedCellDigsThatCellAlone) {
  MineField field = LaidWith(kWallLayout);
  // (7, 1) has 2 mines around it, so nothing spreads from it.
  RevealFrom(field, 7, 1);
  EXPECT_EQ(DugCells(field), (std::vector<Cell>{{7, 1}}));
}

TEST(MineField, FlaggedFreeCellsReachedByARevealAreDugAndKeepTheirFlags) {
  MineField field = LaidWith(kWallLayout);
  field.At(4, 4).flagged = true;
  field.At(7, 3).flagged = true;
  // A flag neither stops the flood nor is cleared by it. The total is still the block's 49 cells.
  RevealFrom(field, 1, 1);

  for (const Cell& cell : {Cell{4, 4}, Cell{7, 3}}) {
    EXPECT_TRUE(field.At(cell.x, cell.y).dug) << cell;
    EXPECT_TRUE(field.At(cell.x, cell.y).flagged) << cell;
  }
  EXPECT_EQ(CountDugCells(field), 49);
}

TEST(MineField, ScoreOfAWinFallsWithTimeUpToTwentyMinutesAndOfALossWithFlaggedMines) {
  struct Case {
    std::int32_t minesFlagged;
    std::int32_t seconds;
    std::int32_t score;
  };
  // Wins, with all 20 mines flagged, fit 4000 minus the seconds: 61 s gives 3939. The score stops
  // falling at 2800, first reached at 1200 s and kept at 5000 s. Losses rise with the mines
  // flagged: 0 gives 0, 1 gives 20, 5 gives 180, and 19 gives 2000.
  const Case cases[] = {
      {20, 0, 4000},   {20, 61, 3939}, {20, 1200, 2800}, {20, 5000, 2800},
      {0, 10, 0},      {1, 10, 20},    {5, 99, 180},     {19, 3, 2000},
  };
  for (const Case& c : cases) {
    // The second argument is the field's mine total, 20, so 20 flagged means a win.
    EXPECT_EQ(MineScore(c.minesFlagged, 20, c.seconds), c.score)
        << c.minesFlagged << " flagged, " << c.seconds << " s";
  }
}

}  // namespace
}  // namespace quenbo
