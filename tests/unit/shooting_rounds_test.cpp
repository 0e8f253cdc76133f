/*
 * Drives the shooting game's rounds through the fixture's fake platform and checks its log and the
 * shared `state`. StartGame resets the round counters and starts the 500 ms game timer. Each
 * OnGameTimer tick makes one rise attempt on an even tick, and on odd ticks counts standing
 * targets down and drops those that reach zero. The sixtieth tick ends the round, which
 * EndShootingRound judges and scores before it starts the next level or finishes the game. Tests
 * set `state` directly, queue random results in `fake.draws` in the order position, hardness,
 * countdown draw, and compare the logged entries in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ports/keys.h"
#include "support/game_end_log.h"
#include "support/shooting_fixture.h"

namespace quenbo {
namespace {

using ShootingRounds = testing::ShootingGame;
using Log = std::vector<std::string>;
using testing::InSession;

// Both endings start with the percent sign that follows the rate in ResultMessage, so the rate
// number and the ending read as one sentence.
const char kPassEnding[] = "%！\r\n你顺利地进入了下一轮射击，再接再厉！";
const char kFailEnding[] =
    "%。\r\n你未能达到进入下一轮射击的要求，很遗憾，只能退出比赛，祝你下次成功！";

// Builds the announcement shown when a round starts, naming the level.
std::string StartMessage(int level) {
  return "新一轮的射击即将开始，请做好准备！\r\n目前难度为" + std::to_string(level) + "级。";
}

// Assembles a round's result from downed targets, bullet hits and the integer rate, in that order,
// followed by one of the two endings.
std::string ResultMessage(int downed, int hits, int rate, const char* ending) {
  return "本次射击共击倒枪靶" + std::to_string(downed) + "个，子弹击中数为" + std::to_string(hits) +
         "发，命中率为" + std::to_string(rate) + ending;
}

// Positions are numbered 1 to 5, the same digits that end the target sound names, so only those
// entries are checked.
void ExpectFieldEmpty(const ShootingState& state) {
  for (int position = 1; position <= 5; ++position) {
    EXPECT_FALSE(state.targets[position].active) << "position " << position;
    EXPECT_EQ(state.targets[position].hardness, 0) << "position " << position;
    EXPECT_EQ(state.targets[position].countdown, 0) << "position " << position;
  }
}

TEST_F(ShootingRounds, StartGameAnnouncesLevelOneThenRunsTheTimerAndFocusesTheList) {
  state.bullets = 12;  // a round neither refills the magazine nor re-centres the gun
  state.aim = 5;
  state.hits = 4;
  state.shotsFired = 7;
  state.targetsDowned = 2;
  state.ticks = 60;

  // The log fixes the order: the four controls are disabled before the round is seeded and
  // announced, and the list is cleared, enabled and selected before it takes the focus.
  StartGame(app);

  EXPECT_EQ(fake.log,
            (Log{"disable InstructionsButton", "disable StartButton", "disable RankingButton",
                 "disable FileMenu", "seed", "message " + StartMessage(1), "timer GameTimer 500",
                 "clear ShootingList", "enable ShootingList", "select ShootingList 0", "focus ShootingList"}));
  EXPECT_EQ(state.level, 1);
  EXPECT_EQ(state.hits, 0);
  EXPECT_EQ(state.shotsFired, 0);
  EXPECT_EQ(state.targetsDowned, 0);
  EXPECT_EQ(state.ticks, 0);
  EXPECT_EQ(state.bullets, 12);
  EXPECT_EQ(state.aim, 5);
}

TEST_F(ShootingRounds, FirstTickChangesNothingAndSecondTickRaisesATarget) {
  state.level = 1;
  InSession(app, OnGameTimer, state);
  // Tick 1 is odd, so no rise is attempted, no draw is taken and the field stays empty.
  EXPECT_EQ(fake.log, (Log{"seed"}));
  ExpectFieldEmpty(state);

  fake.ClearLog();
  // Position 4, hardness 1 and countdown draw 0: 5 − 0 = 5, clamped to 4. The sound name joins
  // hardness and position, giving target14.
  fake.draws = {4, 1, 0};
  InSession(app, OnGameTimer, state);
  EXPECT_EQ(fake.log, (Log{"seed", "draw 1..5", "draw 1..1", "draw 0..0", "mp3 target14"}));
  EXPECT_TRUE(state.targets[4].active);
  EXPECT_EQ(state.targets[4].hardness, 1);
  EXPECT_EQ(state.targets[4].countdown, 4);
  EXPECT_EQ(state.ticks, 2);
}

TEST_F(ShootingRounds, RiseAttemptOnAnOccupiedPositionIsSpent) {
  state.level = 1;
  fake.draws = {2, 1, 0};
  InSession(app, OnGameTimer, state);
  InSession(app, OnGameTimer, state);
  InSession(app, OnGameTimer, state);  // the fall pass counts the target down to 3
  fake.ClearLog();

  // Tick 4 draws position 2, which is still occupied, so only the position draw is taken; the
  // countdown stays at 3 because even ticks run no fall pass.
  fake.draws = {2};
  InSession(app, OnGameTimer, state);
  EXPECT_EQ(fake.log, (Log{"seed", "draw 1..5"}));
  EXPECT_TRUE(state.targets[2].active);
  EXPECT_EQ(state.targets[2].hardness, 1);
  EXPECT_EQ(state.targets[2].countdown, 3);
  for (int position : {1, 3, 4, 5}) EXPECT_FALSE(state.targets[position].active);
}

TEST_F(ShootingRounds, TargetRisingOnTickTwoAtLevelOneFallsOnTickNine) {
  state.level = 1;
  fake.draws = {5, 1, 0};
  InSession(app, OnGameTimer, state);
  InSession(app, OnGameTimer, state);
  // The countdown of 4 set on tick 2 drops once on each odd tick: 3 after tick 3, 2 after tick 5,
  // 1 after tick 7 and 0 on tick 9, when the target falls.
  for (int tick = 3; tick <= 8; ++tick) {
    if (tick % 2 == 0) fake.draws = {5};  // occupied: the attempt is spent
    InSession(app, OnGameTimer, state);
  }
  EXPECT_TRUE(state.targets[5].active);
  EXPECT_EQ(state.targets[5].countdown, 1);
  EXPECT_EQ(fake.Entries("mp3"), (Log{"target15"}));

  fake.ClearLog();
  InSession(app, OnGameTimer, state);
  // The fall plays targetoff followed by the position, and all three fields of the target return
  // to their empty values.
  EXPECT_EQ(fake.log, (Log{"seed", "mp3 targetoff5"}));
  ExpectFieldEmpty(state);
}

// Each level raises one target with the lowest draws and one with the highest.
struct LevelCase {
  int level;
  int hardnessLow, hardnessHigh;            // range of the hardness draw
  int countdownLow, countdownHigh;          // range of the draw taken from 5
  int hardnessFromHigh;                     // after the cap at 5
  int countdownFromLow, countdownFromHigh;  // after the clamp to 2..4
};

// Rows follow hardness = min(draw, 5) and countdown = clamp(5 − draw, 2, 4): at level 6 the high
// countdown draw 3 gives 5 − 3 = 2, at level 10 the draw 5 gives 0, which is raised to 2, and at
// level 8 the hardness draw 6 is capped at 5.
const LevelCase kLevels[] = {
    {1, 1, 1, 0, 0, 1, 4, 4},  {2, 1, 2, 0, 1, 2, 4, 4}, {3, 1, 3, 0, 1, 3, 4, 4},
    {4, 2, 3, 1, 2, 3, 4, 3},  {5, 2, 4, 1, 2, 4, 4, 3}, {6, 2, 5, 1, 3, 5, 4, 2},
    {7, 2, 5, 1, 3, 5, 4, 2},  {8, 3, 6, 2, 4, 5, 3, 2}, {9, 3, 7, 2, 4, 5, 3, 2},
    {10, 3, 7, 2, 5, 5, 3, 2},
};

TEST_F(ShootingRounds, EveryLevelDrawsHardnessAndCountdownFromItsRangesAndClampsThem) {
  for (const LevelCase& row : kLevels) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    state.level = row.level;
    state.ticks = 1;
    // Empties every position so that both rise attempts land on free places and take all three
    // draws.
    for (int position = 1; position <= 5; ++position) state.targets[position] = state.blankTarget;
    fake.ClearLog();

    fake.draws = {1, row.hardnessLow, row.countdownLow};
    InSession(app, OnGameTimer, state);
    state.ticks = 1;  // next tick is even again, and no fall pass runs between
    fake.draws = {2, row.hardnessHigh, row.countdownHigh};
    InSession(app, OnGameTimer, state);

    const std::string ranges[] = {
        "1..5", std::to_string(row.hardnessLow) + ".." + std::to_string(row.hardnessHigh),
        std::to_string(row.countdownLow) + ".." + std::to_string(row.countdownHigh)};
    // The logged ranges show that the level sets them: level 4, for example, draws hardness from
    // 2..3 and the countdown from 1..2.
    EXPECT_EQ(fake.Entries("draw"),
              (Log{ranges[0], ranges[1], ranges[2], ranges[0], ranges[1], ranges[2]}));
    EXPECT_EQ(state.targets[1].hardness, row.hardnessLow);
    EXPECT_EQ(state.targets[1].countdown, row.countdownFromLow);
    EXPECT_EQ(state.targets[2].hardness, row.hardnessFromHigh);
    EXPECT_EQ(state.targets[2].countdown, row.countdownFromHigh);
    // Position 1 gets the low hardness and position 2 the capped high one, so the two sound names
    // end in 1 and 2.
    EXPECT_EQ(fake.Entries("mp3"), (Log{"target" + std::to_string(row.hardnessLow) + "1",
                                        "target" + std::to_string(row.hardnessFromHigh) + "2"}));
  }
}

TEST_F(ShootingRounds, TwoTargetsWhoseTimeRunsOutTogetherFallInPositionOrder) {
  state.level = 4;
  fake.draws = {5, 2, 1};  // tick 2: countdown 4, falls on tick 9
  InSession(app, OnGameTimer, state);
  InSession(app, OnGameTimer, state);
  InSession(app, OnGameTimer, state);
  fake.draws = {2, 2, 2};  // tick 4: countdown 3, falls on tick 9 as well
  InSession(app, OnGameTimer, state);
  // On even ticks 6 and 8 the position draw 5 finds an occupied place and is spent.
  for (int tick = 5; tick <= 8; ++tick) {
    if (tick % 2 == 0) fake.draws = {5};
    InSession(app, OnGameTimer, state);
  }
  EXPECT_TRUE(state.targets[2].active);
  EXPECT_TRUE(state.targets[5].active);

  fake.ClearLog();
  InSession(app, OnGameTimer, state);
  // Both countdowns reach zero on tick 9, and the sounds come out by position, 2 before 5,
  // although position 5 rose first.
  EXPECT_EQ(fake.log, (Log{"seed", "mp3 targetoff2", "mp3 targetoff5"}));
  ExpectFieldEmpty(state);
}

TEST_F(ShootingRounds, SixtiethTickRaisesATargetThenStopsTheTimerAndClearsTheField) {
  state.level = 1;
  state.ticks = 59;
  // A target still standing at position 1 shows that the end of the round clears the targets that
  // are up.
  state.targets[1] = {true, 1, 3};
  fake.draws = {3, 1, 0};
  InSession(app, OnGameTimer, state);

  const Log expectedStart = {"seed",
                             "draw 1..5",
                             "draw 1..1",
                             "draw 0..0",
                             "mp3 target13",
                             "timer GameTimer 0",
                             "message " + ResultMessage(0, 0, 0, kFailEnding)};
  const Log log = LogUntilScore();
  ASSERT_GE(log.size(), expectedStart.size());
  // Only the first seven entries are fixed: the last rise, the timer stopped with period 0, and
  // the failing result for a round without a shot.
  EXPECT_EQ(Log(log.begin(), log.begin() + expectedStart.size()), expectedStart);
  ExpectFieldEmpty(state);
  EXPECT_EQ(state.ticks, 0);  // the game ended and its play state was reset
}

// Plays a level-1 round by ear: the first twelve targets rise in front of the gun and fall to
// one shot each, three shots go into empty air, and the rest of the targets are left standing.
TEST_F(ShootingRounds, WorkedExampleRoundPassesWithFiftyTwoPointsAndStartsLevelTwo) {
  StartGame(app);
  fake.ClearLog();
  // Each shot is the Up key on the shooting list followed by one busy-timer tick.
  auto shoot = [&] {
    InSession(app, OnShootingKey, state, kKeyUp, 0);
    InSession(app, OnBusyTimer, state);
  };

  for (int tick = 1; tick <= 60; ++tick) {
    if (tick % 2 == 0) {
      // Even ticks 2 to 24 give twelve rises at position 3, where the gun points; the later rises
      // go to position 1 and are never shot.
      const int position = tick <= 24 ? 3 : 1;
      fake.draws = {position};
      // Hardness and countdown draws are queued only for a free position, since a rise attempt on
      // an occupied one takes just the position draw.
      if (!state.targets[position].active) fake.draws.insert(fake.draws.end(), {1, 0});
    }
    InSession(app, OnGameTimer, state);
    if (tick % 2 == 0 && tick <= 24) shoot();
    if (tick == 24) {
      // Three more shots after the twelfth target is down go into empty air and lower the rate to
      // 12 of 15.
      for (int miss = 0; miss < 3; ++miss) shoot();
    }
  }

  EXPECT_EQ(fake.Cues().size(), 12u * 2 + 3);
  EXPECT_EQ(fake.messages,
            (std::vector<std::string>{ResultMessage(12, 12, 80, kPassEnding), StartMessage(2)}));
  // 12 hits of 15 shots give 80 percent, and the points are 80 × (12 + 10 × 12) × 1 / 200 = 52.8,
  // of which 52 is kept.
  EXPECT_EQ(state.score, 52);
  EXPECT_EQ(state.level, 2);
  EXPECT_EQ(state.hitRate, 80);
  EXPECT_EQ(state.bullets, 15);  // the next round goes on with the same magazine
  // Passing runs the game timer again for level 2 at the same 500 ms period.
  EXPECT_EQ(fake.timerPeriods[Timer::GameTimer], 500);
  ExpectFieldEmpty(state);
}

// A round judged from its counters; every round adds its points, passed or not.
struct JudgingCase {
  const char* what;
  int level, shotsFired, hits, downed;
  int hitRate, points;
  bool passed;
};

// Points follow hitRate × (hits + 10 × downed) × level / 200 with the fraction dropped: the first
// row gives 60 × 112 / 200 = 33.6, so 33, and the same counters at level 3 give 100.8, so 100. The
// rows put the pass line at ten downed targets and sixty percent.
const JudgingCase kJudgings[] = {
    {"ten downed at exactly sixty percent", 1, 20, 12, 10, 60, 33, true},
    {"nine downed at a hundred percent", 1, 9, 9, 9, 100, 49, false},
    {"ten downed at fifty-nine percent", 1, 22, 13, 10, 59, 33, false},
    {"the divisor is two hundred", 3, 20, 12, 10, 60, 100, true},
    {"one hit of twelve reads 8.33", 2, 12, 1, 0, 8, 0, false},
    {"twenty-nine of fifty reads 58.00, not 57.99", 4, 50, 29, 5, 58, 91, false},
    {"three of five is sixty", 5, 5, 3, 1, 60, 19, false},
};

TEST_F(ShootingRounds, RoundIsJudgedAndScoredFromItsCounters) {
  for (const JudgingCase& row : kJudgings) {
    SCOPED_TRACE(row.what);
    state.level = row.level;
    state.shotsFired = row.shotsFired;
    state.hits = row.hits;
    state.targetsDowned = row.downed;
    state.score = 7;  // points of earlier rounds
    fake.ClearLog();
    // Scripts the answer to the ranking's name prompt for the rows that end the game.
    fake.inputs = {{InputResult::Confirmed, "tester", 0}};

    InSession(app, EndShootingRound, state);

    EXPECT_EQ(state.hitRate, row.hitRate);
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages[0], ResultMessage(row.downed, row.hits, row.hitRate,
                                              row.passed ? kPassEnding : kFailEnding));
    if (row.passed) {
      EXPECT_EQ(state.score, 7 + row.points);
      EXPECT_EQ(fake.messages.at(1), StartMessage(row.level + 1));
      EXPECT_EQ(state.level, row.level + 1);
    } else {
      // A failed round ends the game, and the score message shows the earlier 7 plus this round's
      // points.
      EXPECT_EQ("message " + fake.messages.at(1), testing::ScoreMessage(7 + row.points));
      EXPECT_EQ(state.level, 0);
      EXPECT_EQ(app.state.score, 0);  // cleared once the ranking has seen it
    }
  }
}

TEST_F(ShootingRounds, RoundWithoutAShotShowsARateOfZeroAndAddsNothing) {
  StartGame(app);
  // With no shot fired the rate is 0 and the points are 0, so the score message still shows the 40
  // set after StartGame.
  state.score = 40;
  state.ticks = 59;
  fake.ClearLog();
  fake.draws = {1, 1, 0};
  InSession(app, OnGameTimer, state);

  EXPECT_EQ(state.hitRate, 0);
  EXPECT_EQ(fake.messages.at(0), ResultMessage(0, 0, 0, kFailEnding));
  EXPECT_EQ("message " + fake.messages.at(1), testing::ScoreMessage(40));
}

// The level and the points of a finished game are not carried into the next one.
TEST_F(ShootingRounds, NextGameStartsAtLevelOneWithNoPoints) {
  state.level = 3;
  state.score = 50;
  InSession(app, EndShootingRound, state);  // no shot fired: the round fails
  ASSERT_EQ("message " + fake.messages.at(1), testing::ScoreMessage(50));

  // Selects the shooting game again, then a whole round is played out to its failing end.
  OnMenuCommand(app, MenuCommand::ShootingItem);
  fake.ClearLog();
  StartGame(app);
  state.ticks = 59;
  fake.draws = {1, 1, 0};
  InSession(app, OnGameTimer, state);

  EXPECT_EQ(fake.messages.at(0), StartMessage(1));
  // The messages are the start, the result, then the score; 0 shows that the 50 earlier points did
  // not survive, just as level 1 shows for the level.
  EXPECT_EQ("message " + fake.messages.at(2), testing::ScoreMessage(0));
}

TEST_F(ShootingRounds, PassingTheTenthRoundCongratulatesAndEndsTheGame) {
  state.level = 10;
  state.shotsFired = 40;
  state.hits = 40;
  state.targetsDowned = 10;
  state.score = 900;
  state.bullets = 3;
  state.aim = 1;

  InSession(app, EndShootingRound, state);

  // 100 x (40 + 100) x 10 / 200 = 700 points for the tenth round.
  const Log expected =
      testing::Concat({{"message " + ResultMessage(10, 40, 100, kPassEnding), "wav congratulations",
                        "message 恭喜你通过了所有十关射击！\r\n你真是神枪手！"},
                       testing::kFinishBeforeScore,
                       {testing::ScoreMessage(1600)}});
  // The result, the congratulation cue and message come before the completion's entries, and the
  // score is 900 earlier points plus this round's 700.
  EXPECT_EQ(LogUntilScore(), expected);
  EXPECT_TRUE(fake.Entries("seed").empty());  // no eleventh round
  // Finishing resets the level, gives back a magazine of 30 and re-centres the aim at 3.
  EXPECT_EQ(state.level, 0);
  EXPECT_EQ(state.bullets, 30);
  EXPECT_EQ(state.aim, 3);
}

}  // namespace
}  // namespace quenbo
