/*
 * Plays mines through key presses on the MinesGame fixture. It covers cursor moves and refused
 * steps, ignored keys, setting and removing flags, digging numbered cells and zero regions, the
 * flag limit, wins and losses with their reports and scores, the Ctrl status line, and the
 * clearing of the field after a game ends. Expected end reports come from Report and ScoreMessage.
 * LogThrough cuts the log at the report, so the score and ranking steps that follow do not affect
 * the comparison.
 */
#include <gtest/gtest.h>

#include "session/window_events.h"
#include "support/mines_fixture.h"

namespace quenbo {
namespace {

using testing::Cell;
using testing::InSession;
using testing::kCountLayout;
using testing::kWallLayout;
using testing::MinesGame;
using testing::Sorted;

const Text kFlagsUsedUp = "标记已全部用完，请检查以前是否有插错的标记，再重新进行调整。";
const Text kWon = "恭喜恭喜，你成功地扫清了所有的地雷！";
const Text kLost = "你挖到了地雷，地雷爆炸了！\r\n扫雷任务没有全部完成，游戏结束。";

// Every mine of the wall layout, in the order the end report names them: by X, then by Y.
const Text kWallMineList =
    "\r\n地雷1：X1，Y8；\r\n地雷2：X2，Y8；\r\n地雷3：X3，Y8；\r\n地雷4：X4，Y8；"
    "\r\n地雷5：X5，Y8；\r\n地雷6：X6，Y8；\r\n地雷7：X7，Y8；"
    "\r\n地雷8：X8，Y1；\r\n地雷9：X8，Y2；\r\n地雷10：X8，Y3；\r\n地雷11：X8，Y4；"
    "\r\n地雷12：X8，Y5；\r\n地雷13：X8，Y6；\r\n地雷14：X8，Y7；\r\n地雷15：X8，Y8；"
    "\r\n地雷16：X10，Y12；\r\n地雷17：X11，Y12；"
    "\r\n地雷18：X12，Y10；\r\n地雷19：X12，Y11；\r\n地雷20：X12，Y12；";

// The mine list is fixed, so this fits only games laid with the wall layout. Seconds are whole
// seconds.
Text Report(int minesFlagged, int seconds) {
  return "你一共扫清地雷" + std::to_string(minesFlagged) + "个，用时" + std::to_string(seconds) +
         "秒。\r\n以下是雷区内所有地雷的坐标位置：" + kWallMineList;
}

Text ScoreMessage(int score) { return "本轮得分" + std::to_string(score) + "\r\n！"; }

class MinesPlay : public MinesGame {
 protected:
  // Flags the first mines of the wall layout, in its order.
  void FlagWallMines(int count) {
    // Every wall layout entry is a mine, so each flag raises minesFlagged as well as flagsPlaced.
    for (int i = 0; i < count; ++i) FlagAt(kWallLayout[i]);
  }

  // first is taken by value, so the caller's list is left unchanged.
  Log Then(Log first, const Log& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
  }
};

TEST_F(MinesPlay, ArrowsMoveTheCursorWithYGrowingUpward) {
  StartWith(kWallLayout);

  // Up raises Y from 1 to 2. Each move plays the step cue, then announces the new cell.
  Press(kKeyUp);
  EXPECT_EQ(fake.log, Then({"wav mineareastep"}, Announced("X：1；Y：2；")));
  Press(kKeyRight);
  Press(kKeyRight);
  EXPECT_EQ(ListLine(), "X：3；Y：2；");
  Press(kKeyDown);
  EXPECT_EQ(ListLine(), "X：3；Y：1；");
  Press(kKeyLeft);
  EXPECT_EQ(ListLine(), "X：2；Y：1；");
  EXPECT_EQ(state.cursorX, 2);
  EXPECT_EQ(state.cursorY, 1);
  EXPECT_EQ(fake.focus, Control::MineList);
}

TEST_F(MinesPlay, StepsOffTheFieldAreRefusedWithTwoCues) {
  struct Case {
    Cell from;
    int key;
  };
  const Case cases[] = {
      {{1, 1}, kKeyLeft}, {{1, 1}, kKeyDown}, {{12, 12}, kKeyRight}, {{12, 12}, kKeyUp},
      {{1, 12}, kKeyUp},  {{12, 1}, kKeyRight},
  };
  StartWith(kWallLayout);
  for (const Case& c : cases) {
    InSession(app, MoveCursor, state, c.from.x, c.from.y);
    const Text line = ListLine();
    fake.ClearLog();

    // A refused step plays the step cue and then cantstep, and it leaves the cursor and the list
    // line as they were.
    Press(c.key);

    EXPECT_EQ(fake.log, (Log{"wav mineareastep", "wav cantstep"})) << c.from << " key " << c.key;
    EXPECT_EQ((Cell{state.cursorX, state.cursorY}), c.from);
    EXPECT_EQ(ListLine(), line);
  }
}

TEST_F(MinesPlay, KeysWithAModifierAndOtherKeysDoNothing) {
  StartWith(kCountLayout);
  // Each pair is a key and its modifier flags. Arrows, Space, Return and Ctrl with a modifier
  // held, and keys the game does not use, change neither the log nor the state.
  const int ignored[][2] = {{kKeyUp, 1}, {kKeySpace, 2}, {kKeyReturn, 4}, {kKeyControl, 2},
                            {65, 0},     {kKeyUp + 100, 0}};
  for (const auto& key : ignored) InSession(app, OnMineKey, state, key[0], key[1]);

  EXPECT_TRUE(fake.log.empty());
  EXPECT_EQ(state.cursorX, 1);
  EXPECT_EQ(state.cursorY, 1);
  EXPECT_EQ(state.flagsPlaced, 0);
  EXPECT_TRUE(DugCells().empty());
}

TEST_F(MinesPlay, EnterTwiceSetsAndRemovesAFlag) {
  StartWith(kCountLayout);
  struct Case {
    Cell cell;
    int minesFlaggedWhileSet;
  };
  // (1, 2) is a mine in the count layout and (3, 3) is free, so only the first flag counts as a
  // flagged mine.
  for (const Case& c : {Case{{1, 2}, 1}, Case{{3, 3}, 0}}) {
    InSession(app, MoveCursor, state, c.cell.x, c.cell.y);
    const Text plain = ListLine();
    fake.ClearLog();

    Press(kKeyReturn);
    EXPECT_EQ(fake.log, Then({"wav mineareasign"}, Announced(plain + "已标记为雷区。")));
    EXPECT_TRUE(state.field.At(c.cell.x, c.cell.y).flagged);
    EXPECT_EQ(state.flagsPlaced, 1);
    EXPECT_EQ(state.minesFlagged, c.minesFlaggedWhileSet);

    fake.ClearLog();
    Press(kKeyReturn);
    EXPECT_EQ(fake.log, Then({"wav mineareacancel"}, Announced(plain)));
    EXPECT_FALSE(state.field.At(c.cell.x, c.cell.y).flagged);
    EXPECT_EQ(state.flagsPlaced, 0);
    EXPECT_EQ(state.minesFlagged, 0);
  }
}

TEST_F(MinesPlay, SpaceOnANumberedCellDigsItAloneAndTellsItsCount) {
  StartWith(kCountLayout);
  InSession(app, MoveCursor, state, 3, 5);
  fake.ClearLog();

  Press(kKeySpace);

  // A numbered cell plays mineremove1 and tells its count. A second dig on the same cell plays
  // only cantdig, with no announcement.
  EXPECT_EQ(fake.log, Then({"wav mineremove1"}, Announced("X：3；Y：5；周围有2颗地雷。")));
  EXPECT_EQ(DugCells(), (std::vector<Cell>{{3, 5}}));

  fake.ClearLog();
  Press(kKeySpace);
  EXPECT_EQ(fake.log, (Log{"wav cantdig"}));
  EXPECT_EQ(ListLine(), "X：3；Y：5；周围有2颗地雷。");
}

TEST_F(MinesPlay, SpaceOnACountZeroCellOpensItsRegion) {
  StartWith(kWallLayout);
  InSession(app, MoveCursor, state, 2, 3);
  fake.ClearLog();

  Press(kKeySpace);

  // A zero region plays mineremove2. The 49 cells include the numbered border, which is why (7, 3)
  // reads its count and the mine at (8, 3) reads as a plain cell.
  EXPECT_EQ(fake.log, Then({"wav mineremove2"}, Announced("X：2；Y：3；周围无雷。")));
  EXPECT_EQ(DugCells().size(), 49u);
  Press(kKeyRight);
  Press(kKeyRight);
  Press(kKeyRight);
  Press(kKeyRight);
  Press(kKeyRight);
  EXPECT_EQ(ListLine(), "X：7；Y：3；周围有3颗地雷。");
  Press(kKeyRight);
  EXPECT_EQ(ListLine(), "X：8；Y：3；");
}

TEST_F(MinesPlay, AFlaggedCellIsDugLikeAnyOtherAndTellsCountThenFlag) {
  StartWith(kCountLayout);
  FlagAt({4, 6});
  fake.ClearLog();

  Press(kKeySpace);

  // The count comes before the flag suffix. Digging keeps the flag and leaves both counters
  // unchanged.
  EXPECT_EQ(fake.log,
            Then({"wav mineremove1"}, Announced("X：4；Y：6；周围有3颗地雷。已标记为雷区。")));
  EXPECT_EQ(state.flagsPlaced, 1);
  EXPECT_EQ(state.minesFlagged, 0);

  // A dug cell takes a flag too, and loses it again.
  DigAt({3, 5});
  Press(kKeyReturn);
  EXPECT_EQ(ListLine(), "X：3；Y：5；周围有2颗地雷。已标记为雷区。");
  Press(kKeyReturn);
  EXPECT_EQ(ListLine(), "X：3；Y：5；周围有2颗地雷。");
}

TEST_F(MinesPlay, AllFlagsInUseRefuseANewFlagButAllowRemovingOne) {
  StartWith(kWallLayout);
  FlagWallMines(19);
  FlagAt({1, 1});  // a flag on a free cell
  ASSERT_EQ(state.flagsPlaced, 20);
  ASSERT_EQ(state.minesFlagged, 19);
  InSession(app, MoveCursor, state, 2, 1);
  fake.ClearLog();

  // 20 flags are placed, one for each mine, so a new flag is refused with a box and no cue.
  // Removing one still works.
  Press(kKeyReturn);

  EXPECT_EQ(fake.log, (Log{"message " + kFlagsUsedUp}));
  EXPECT_FALSE(state.field.At(2, 1).flagged);
  EXPECT_EQ(state.flagsPlaced, 20);
  EXPECT_EQ(ListLine(), "X：2；Y：1；");

  InSession(app, MoveCursor, state, 1, 1);
  fake.ClearLog();
  Press(kKeyReturn);
  EXPECT_EQ(fake.log, Then({"wav mineareacancel"}, Announced("X：1；Y：1；")));
  EXPECT_EQ(state.flagsPlaced, 19);
  EXPECT_EQ(state.minesFlagged, 19);
}

TEST_F(MinesPlay, FlaggingTheLastMineWinsAtOnceAndTheTimeStopsBeforeTheMessage) {
  StartWith(kWallLayout);
  FlagWallMines(19);
  InSession(app, MoveCursor, state, 12, 10);
  fake.now = kStart + 100'999;
  // Reading the messages takes the player ten minutes, which do not count.
  fake.onMessage = [this](const Text&) { fake.now += 600'000; };
  fake.ClearLog();

  // The time is taken when the last mine is flagged: 100,999 ms gives 100 s and a score of 3900.
  // The ten minutes added by each box change neither the report nor endTime.
  Press(kKeyReturn);

  const Log expected =
      Then(Then({"wav mineareasign"}, Announced("X：12；Y：10；已标记为雷区。")),
           {"wav congratulations", "message " + kWon, "message " + Report(20, 100)});
  const Log head = fake.LogThrough("message 你一共扫清地雷");
  EXPECT_EQ(head, expected);
  EXPECT_EQ(fake.messages.at(2), ScoreMessage(3900));
  EXPECT_EQ(state.endTime, kStart + 100'999);
}

// 1500 s is past the 1200 s floor, so the score is 2800.
TEST_F(MinesPlay, ALongWinScoresAtLeast2800AndReportsTheFullTime) {
  StartWith(kWallLayout);
  FlagWallMines(19);
  fake.now = kStart + 1'500'000;
  fake.ClearLog();

  FlagAt(kWallLayout[19]);

  EXPECT_EQ(fake.messages.at(1), Report(20, 1500));
  EXPECT_EQ(fake.messages.at(2), ScoreMessage(2800));
}

TEST_F(MinesPlay, DiggingAMineLosesAndScoresTheCorrectFlags) {
  struct Case {
    int correctFlags;
    std::vector<Cell> wrongFlags;
    Cell dug;
    int score;
  };
  // (12, 10) is the last wall mine, the one left unflagged by FlagWallMines(19). (1, 1), (2, 2)
  // and (9, 9) are free cells.
  const Case cases[] = {
      {0, {}, {12, 10}, 0},
      {0, {{1, 1}}, {12, 10}, 0},  // a flag on a free cell earns nothing
      {1, {}, {12, 10}, 20},
      {2, {{1, 1}, {2, 2}, {9, 9}}, {12, 10}, 45},
      {10, {}, {12, 10}, 605},
      {19, {{1, 1}}, {12, 10}, 2000},
      {19, {}, {8, 1}, 2000},  // a flag does not protect its mine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.correctFlags << " correct flags, dug " << c.dug);
    // A new game is chosen before each case, because the previous case ended in a loss.
    OnMenuCommand(app, MenuCommand::MineItem);
    fake.now = kStart;
    StartWith(kWallLayout);
    FlagWallMines(c.correctFlags);
    for (const Cell& cell : c.wrongFlags) FlagAt(cell);
    InSession(app, MoveCursor, state, c.dug.x, c.dug.y);
    // 61,500 ms is reported as 61 s.
    fake.now = kStart + 61'500;
    fake.ClearLog();

    Press(kKeySpace);

    EXPECT_EQ(fake.LogThrough("message 你一共扫清地雷"),
              (Log{"wav minebomb", "message " + kLost,
                   "message " + Report(c.correctFlags, 61)}));
    EXPECT_EQ(fake.messages.at(2), ScoreMessage(c.score));
    // After a loss the mine list no longer takes keys.
    EXPECT_FALSE(fake.enabled[Control::MineList]);
  }
}

TEST_F(MinesPlay, CtrlReportsTimeFlagsAndDugCellsWithoutACue) {
  StartWith(kWallLayout);
  // 999 ms is under one second, so the status reads 0 s.
  fake.now = kStart + 999;
  Press(kKeyControl);
  EXPECT_EQ(fake.log, Announced("目前已经过0秒，已做过0处标记，已挖过0处地区。"));

  FlagAt({4, 4});
  FlagAt({12, 12});
  DigAt({1, 1});
  fake.now = kStart + 42'999;
  fake.ClearLog();
  Press(kKeyControl);
  // Digging (1, 1) opens the 49-cell zero region. The status press also stores the current time in
  // endTime.
  EXPECT_EQ(fake.log, Announced("目前已经过42秒，已做过2处标记，已挖过49处地区。"));
  EXPECT_EQ(state.endTime, kStart + 42'999);

  // This brings the total to 62,000 ms, which reads as 62 s.
  fake.now += 19'001;
  Press(kKeyControl);
  EXPECT_EQ(ListLine(), "目前已经过62秒，已做过2处标记，已挖过49处地区。");
  Press(kKeyUp);
  // The next move goes back to cell lines. (1, 2) is a dug cell with no mines around it.
  EXPECT_EQ(ListLine(), "X：1；Y：2；周围无雷。");
}

// Toolkits report Ctrl as held while Ctrl itself goes down; held with Shift or Alt it is no
// status request.
TEST_F(MinesPlay, CtrlAloneFromTheWindowIsTheStatusKeyAndOtherListsIgnoreIt) {
  StartWith(kWallLayout);
  // Ctrl alone counts as the status key even though Ctrl is reported as held. Shift with it, an
  // arrow with Ctrl held, or any key on another list does nothing.
  OnListKey(app, Control::MineList, kKeyControl, kCtrlHeld);
  EXPECT_EQ(fake.log, Announced("目前已经过0秒，已做过0处标记，已挖过0处地区。"));

  fake.ClearLog();
  OnListKey(app, Control::MineList, kKeyControl, kCtrlHeld | kShiftHeld);
  OnListKey(app, Control::MineList, kKeyUp, kCtrlHeld);
  OnListKey(app, Control::SwapList, kKeyUp, 0);
  EXPECT_TRUE(fake.log.empty());
  EXPECT_EQ(state.cursorY, 1);

  OnListKey(app, Control::MineList, kKeyUp, 0);
  EXPECT_EQ(state.cursorY, 2);
}

// Digging (8, 8) hits a wall mine and ends the game. The field keeps its size but every cell is
// cleared.
TEST_F(MinesPlay, AFinishedGameLeavesNothingOfItsField) {
  StartWith(kWallLayout);
  FlagWallMines(3);
  FlagAt({5, 5});
  DigAt({2, 2});
  DigAt({8, 8});

  EXPECT_FALSE(fake.enabled[Control::MineList]);
  EXPECT_EQ(state.field.Size(), 12);
  for (int x = 1; x <= 12; ++x) {
    for (int y = 1; y <= 12; ++y) {
      const MineCell& cell = state.field.At(x, y);
      EXPECT_FALSE(cell.hasMine || cell.flagged || cell.dug || cell.adjacentMines != 0)
          << Cell{x, y};
    }
  }

  OnMenuCommand(app, MenuCommand::MineItem);
  StartWith(kCountLayout);

  EXPECT_EQ(Mines(), Sorted(kCountLayout));
  EXPECT_TRUE(DugCells().empty());
  EXPECT_TRUE(CellsWhere([](const MineCell& cell) { return cell.flagged; }).empty());
  EXPECT_EQ(state.flagsPlaced, 0);
  EXPECT_EQ(state.minesFlagged, 0);
  EXPECT_EQ(state.cursorX, 1);
  EXPECT_EQ(state.cursorY, 1);
  EXPECT_EQ(ListLine(), "X：1；Y：1；");
  // In the count layout (1, 1) has 3 mines around it, the same as in the model test, so the new
  // field was laid fresh.
  EXPECT_EQ(state.field.At(1, 1).adjacentMines, 3);
}

}  // namespace
}  // namespace quenbo
