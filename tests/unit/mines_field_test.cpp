/*
 * Checks what starting a mines game does, using draws scripted from the wall layout. The exact log
 * must show four controls disabled, a seed, one draw in 1..12 for each coordinate of each mine,
 * the mine list enabled, and the first cell announced with no cue or message box. It then checks
 * that the state holds a 12 x 12 field with 20 mines, the start time, the cursor at (1, 1) and no
 * flags.
 */
#include <gtest/gtest.h>

#include "support/mines_fixture.h"

namespace quenbo {
namespace {

using testing::Cell;
using testing::kWallLayout;
using testing::MinesGame;

TEST_F(MinesGame, StartSeedsLaysTheMinesAndAnnouncesTheFirstCellWithoutCueOrMessage) {
  for (const Cell& mine : kWallLayout) {
    fake.draws.push_back(mine.x);
    fake.draws.push_back(mine.y);
  }
  fake.ClearLog();
  StartGame(app);

  Log expected = {"disable InstructionsButton", "disable StartButton", "disable RankingButton",
                  "disable FileMenu", "seed"};
  // 20 mines at two numbers each make 40 draws. This layout needs no re-draws.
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

}  // namespace
}  // namespace quenbo
