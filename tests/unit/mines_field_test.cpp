#include <gtest/gtest.h>

#include "support/mines_fixture.h"

namespace quenbo {
namespace {

using testing::Cell;
using testing::kCountLayout;
using testing::kWallLayout;
using testing::MinesGame;
using testing::Sorted;

bool InsideTheWall(int x, int y) { return x <= 7 && y <= 7; }

TEST_F(MinesGame, StartSeedsLaysTheMinesAndAnnouncesTheFirstCellWithoutCueOrMessage) {
  for (const Cell& mine : kWallLayout) {
    fake.draws.push_back(mine.x);
    fake.draws.push_back(mine.y);
  }
  fake.ClearLog();
  StartGame(app);

  Log expected = {"disable InstructionsButton", "disable StartButton", "disable RankingButton",
                  "disable FileMenu", "seed"};
  expected.insert(expected.end(), 2 * 20, "draw 1..12");
  expected.push_back("enable MineList");
  for (const std::string& entry : Announced("X：1；Y：1；")) expected.push_back(entry);
  EXPECT_EQ(fake.log, expected);

  EXPECT_EQ(state.fieldSize, 12);
  EXPECT_EQ(state.mineCount, 20);
  EXPECT_EQ(state.field.Size(), 12);
  EXPECT_EQ(state.startTime, kStart);
  EXPECT_EQ(state.cursorX, 1);
  EXPECT_EQ(state.cursorY, 1);
  EXPECT_EQ(state.minesFlagged, 0);
  EXPECT_EQ(state.flagsPlaced, 0);
  EXPECT_EQ(fake.focus, Control::MineList);
  EXPECT_EQ(ListLine(), "X：1；Y：1；");
}

TEST_F(MinesGame, RedrawsOfATakenCellStillLayExactlyTwentyDistinctMinesWithXDrawnFirst) {
  std::vector<Cell> draws = kCountLayout;
  draws.insert(draws.begin() + 4, Cell{2, 1});   // taken three draws earlier
  draws.insert(draws.begin() + 12, Cell{1, 5});  // taken earlier
  draws.insert(draws.begin() + 13, Cell{1, 5});  // and drawn again at once
  StartWith(draws);

  EXPECT_EQ(Mines(), Sorted(kCountLayout));
  // (1, 5) was drawn as X 1, Y 5: its mirror cell stays free.
  EXPECT_TRUE(state.field.At(1, 5).hasMine);
  EXPECT_FALSE(state.field.At(5, 1).hasMine);
}

TEST_F(MinesGame, EveryFreeCellCountsTheMinesAroundIt) {
  StartWith(kCountLayout);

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
    EXPECT_EQ(state.field.At(c.cell.x, c.cell.y).adjacentMines, c.mines) << c.cell;
  }

  // The whole field against a count made the other way round: each mine adds one to every
  // cell of the 3 x 3 block around it, its own included.
  int expected[13][13] = {};
  for (const Cell& mine : kCountLayout) {
    for (int x = mine.x - 1; x <= mine.x + 1; ++x) {
      for (int y = mine.y - 1; y <= mine.y + 1; ++y) {
        if (x >= 1 && x <= 12 && y >= 1 && y <= 12) ++expected[x][y];
      }
    }
  }
  for (int x = 1; x <= 12; ++x) {
    for (int y = 1; y <= 12; ++y) {
      const MineCell& cell = state.field.At(x, y);
      EXPECT_EQ(cell.adjacentMines, cell.hasMine ? 0 : expected[x][y]) << Cell{x, y};
      EXPECT_EQ(CountAdjacentMines(app, x, y), expected[x][y]) << Cell{x, y};
    }
  }
}

TEST_F(MinesGame, RevealOfACountZeroCellDigsItsRegionAndTheNumberedBorderOnly) {
  StartWith(kWallLayout);
  RevealFrom(app, 3, 2);

  std::vector<Cell> block;
  for (int x = 1; x <= 7; ++x) {
    for (int y = 1; y <= 7; ++y) block.push_back({x, y});
  }
  // The border cell (7, 7) touches the zero region only across a corner.
  EXPECT_EQ(DugCells(), block);
  EXPECT_EQ(state.field.At(7, 7).adjacentMines, 5);
  EXPECT_EQ(state.field.At(7, 1).adjacentMines, 2);
}

TEST_F(MinesGame, RevealFromOutsideTheWallDigsEveryFreeCellThereAndNoMine) {
  StartWith(kWallLayout);
  RevealFrom(app, 10, 5);

  std::vector<Cell> outside;
  for (int x = 1; x <= 12; ++x) {
    for (int y = 1; y <= 12; ++y) {
      if (!InsideTheWall(x, y) && !state.field.At(x, y).hasMine) outside.push_back({x, y});
    }
  }
  EXPECT_EQ(outside.size(), 144u - 49u - 20u);
  EXPECT_EQ(DugCells(), outside);
}

TEST_F(MinesGame, RevealOfANumberedCellDigsThatCellAlone) {
  StartWith(kWallLayout);
  RevealFrom(app, 7, 1);
  EXPECT_EQ(DugCells(), (std::vector<Cell>{{7, 1}}));
}

TEST_F(MinesGame, FlaggedFreeCellsReachedByARevealAreDugAndKeepTheirFlags) {
  StartWith(kWallLayout);
  FlagAt({4, 4});
  FlagAt({7, 3});
  RevealFrom(app, 1, 1);

  for (const Cell& cell : {Cell{4, 4}, Cell{7, 3}}) {
    EXPECT_TRUE(state.field.At(cell.x, cell.y).dug) << cell;
    EXPECT_TRUE(state.field.At(cell.x, cell.y).flagged) << cell;
  }
  EXPECT_EQ(DugCells().size(), 49u);
  EXPECT_EQ(state.flagsPlaced, 2);
  EXPECT_EQ(state.minesFlagged, 0);
}

}  // namespace
}  // namespace quenbo
