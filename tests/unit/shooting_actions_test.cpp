/*
 * Tests the shooting game's key handling on the shared ShootingGame fixture, whose round starts
 * with the gun at position 3 and 30 bullets. Handlers run through InSession with the app and the
 * round's state. OnShootingKey turns the gun, fires or reloads, and each action plays a wav cue.
 * Firing and reloading also start BusyTimer, and keys are dropped until OnBusyTimer clears the
 * lock. Ctrl on the shooting list writes a status line and changes nothing in the round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ports/keys.h"
#include "session/window_events.h"
#include "support/shooting_fixture.h"

namespace quenbo {
namespace {

using ShootingActions = testing::ShootingGame;
using Log = std::vector<std::string>;
using testing::InSession;

// The Shift modifier bit; the tests pass 2 as the Ctrl bit.
constexpr int kShift = 1;

// The starting aim, the key pressed and the aim expected after it.
struct AimCase {
  int from, key, to;
};

// Positions run from 1 to 5; left at 1 and right at 5 stay put. Every press names the resulting
// position, so 3 turned left plays "trigger2", even at an edge, and none starts the lock.
TEST_F(ShootingActions, ArrowsTurnTheGunWithinTheFivePositionsAndAlwaysSayWhere) {
  const AimCase cases[] = {{3, kKeyLeft, 2},  {3, kKeyRight, 4}, {1, kKeyLeft, 1},
                           {5, kKeyRight, 5}, {4, kKeyRight, 5}, {2, kKeyLeft, 1}};
  for (const AimCase& row : cases) {
    SCOPED_TRACE("from " + std::to_string(row.from) + " key " + std::to_string(row.key));
    state.aim = row.from;
    fake.ClearLog();
    InSession(app, OnShootingKey, state, row.key, 0);
    EXPECT_EQ(state.aim, row.to);
    EXPECT_EQ(fake.log, (Log{"wav trigger" + std::to_string(row.to)}));  // no key lock
    EXPECT_FALSE(state.busy);
  }
}

// A shot at no target plays "shootoff", spends a bullet and counts the shot but not a hit, then
// locks keys for 250 ms.
TEST_F(ShootingActions, ShotIntoEmptyAirUsesABulletAndLocksTheKeys) {
  InSession(app, OnShootingKey, state, kKeyUp, 0);
  EXPECT_EQ(fake.log, (Log{"wav shootoff", "timer BusyTimer 250"}));
  EXPECT_EQ(state.bullets, 29);
  EXPECT_EQ(state.shotsFired, 1);
  EXPECT_EQ(state.hits, 0);
  EXPECT_TRUE(state.busy);
}

// Targets are {active, hardness, countdown}. Each hit plays "shootat" and lowers hardness by one
// while leaving the countdown alone. The hit that reaches 0 also plays "targetbomb", counts a
// target downed and clears all three fields. The busy ticks between shots reopen the keys.
TEST_F(ShootingActions, TargetOfHardnessThreeFallsToTheThirdHit) {
  state.aim = 2;
  state.targets[2] = {true, 3, 4};

  InSession(app, OnShootingKey, state, kKeyUp, 0);
  InSession(app, OnBusyTimer, state);
  EXPECT_EQ(state.targets[2].hardness, 2);
  EXPECT_EQ(state.targets[2].countdown, 4);  // a hit does not hold the target up longer
  InSession(app, OnShootingKey, state, kKeyUp, 0);
  InSession(app, OnBusyTimer, state);
  InSession(app, OnShootingKey, state, kKeyUp, 0);

  EXPECT_EQ(fake.Cues(), (Log{"shootat", "shootat", "shootat", "targetbomb"}));
  EXPECT_EQ(state.hits, 3);
  EXPECT_EQ(state.targetsDowned, 1);
  EXPECT_EQ(state.shotsFired, 3);
  EXPECT_FALSE(state.targets[2].active);
  EXPECT_EQ(state.targets[2].hardness, 0);
  EXPECT_EQ(state.targets[2].countdown, 0);
}

// An empty magazine only plays "nobullet" and locks for 100 ms; no shot is counted.
TEST_F(ShootingActions, ThirtyShotsEmptyTheMagazineAndTheNextOnlyClicks) {
  for (int shot = 1; shot <= 30; ++shot) {
    InSession(app, OnShootingKey, state, kKeyUp, 0);
    InSession(app, OnBusyTimer, state);
  }
  EXPECT_EQ(state.bullets, 0);
  EXPECT_EQ(state.shotsFired, 30);

  fake.ClearLog();
  InSession(app, OnShootingKey, state, kKeyUp, 0);
  EXPECT_EQ(fake.log, (Log{"wav nobullet", "timer BusyTimer 100"}));
  EXPECT_EQ(state.shotsFired, 30);
  EXPECT_EQ(state.bullets, 0);
  EXPECT_TRUE(state.busy);
}

// Down refills to 30 whatever is left and locks for 1000 ms.
TEST_F(ShootingActions, ReloadFillsTheMagazineToThirtyAndLocksForASecond) {
  state.bullets = 12;
  InSession(app, OnShootingKey, state, kKeyDown, 0);
  EXPECT_EQ(fake.log, (Log{"wav clipin", "timer BusyTimer 1000"}));
  EXPECT_EQ(state.bullets, 30);
  EXPECT_TRUE(state.busy);
}

// During the lock every arrow is dropped with no cue and no state change, so the target struck by
// the one shot went only from 2 to 1. A single busy tick stops the timer (period 0) and clears the
// lock, and dropped keys are not replayed.
TEST_F(ShootingActions, KeysDuringTheLockAreDroppedAndTheSingleTickReleasesIt) {
  state.targets[3] = {true, 2, 4};
  InSession(app, OnShootingKey, state, kKeyUp, 0);
  fake.ClearLog();

  for (int key : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown}) {
    InSession(app, OnShootingKey, state, key, 0);
  }
  EXPECT_TRUE(fake.log.empty());
  EXPECT_EQ(state.aim, 3);
  EXPECT_EQ(state.shotsFired, 1);
  EXPECT_EQ(state.targets[3].hardness, 1);

  InSession(app, OnBusyTimer, state);
  EXPECT_EQ(fake.log, (Log{"timer BusyTimer 0"}));
  EXPECT_FALSE(state.busy);

  // Nothing was queued: the next key is the first to act.
  fake.ClearLog();
  InSession(app, OnShootingKey, state, kKeyLeft, 0);
  EXPECT_EQ(fake.log, (Log{"wav trigger2"}));
}

// Any modifier bit makes an arrow do nothing, and Return, Space and 65 are not game keys. This
// holds whether locked or not, and the lock is left as it was.
TEST_F(ShootingActions, ModifierHeldOrAnotherKeyDoesNothingLockedOrNot) {
  const int arrows[] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown};
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "ready");
    state.busy = locked;
    fake.ClearLog();
    for (int key : arrows) {
      for (int modifier : {kShift, 2, 4}) InSession(app, OnShootingKey, state, key, modifier);
    }
    for (int key : {int{kKeyReturn}, int{kKeySpace}, 65})
      InSession(app, OnShootingKey, state, key, 0);
    EXPECT_TRUE(fake.log.empty());
    EXPECT_EQ(state.aim, 3);
    EXPECT_EQ(state.bullets, 30);
    EXPECT_EQ(state.shotsFired, 0);
    EXPECT_EQ(state.busy, locked);
  }
}

// The level, ticks elapsed, bullets, targets downed and aim, with the status line expected for
// them.
struct StatusCase {
  int level, ticks, bullets, downed, aim;
  const char* line;
};

// With 60 ticks to a 30-second round, 7 ticks leave 53 half-seconds, which shows as 27 seconds,
// and 59 ticks leave one half-second, shown as 1.
TEST_F(ShootingActions, CtrlPutsTheRoundsStateOnTheListAndSpendsNothing) {
  // Seconds left are rounded up: half a second still counts as one.
  const StatusCase cases[] = {
      {1, 0, 30, 0, 3,
       "目前难度为1级，本轮还剩30秒，弹匣里还有30发子弹，已击倒枪靶0个，枪口对准从左数第3个方位。"},
      {4, 7, 12, 5, 1,
       "目前难度为4级，本轮还剩27秒，弹匣里还有12发子弹，已击倒枪靶5个，枪口对准从左数第1个方位。"},
      {10, 59, 0, 21, 5,
       "目前难度为10级，本轮还剩1秒，弹匣里还有0发子弹，已击倒枪靶21个，枪口对准从左数第5个方位。"},
  };
  // The round is started so the status goes to the shooting list. Each request clears the list,
  // adds one line, then selects and focuses it.
  OnButtonClicked(app, Control::StartButton);
  for (const StatusCase& row : cases) {
    SCOPED_TRACE(row.line);
    state.level = row.level;
    state.ticks = row.ticks;
    state.bullets = row.bullets;
    state.targetsDowned = row.downed;
    state.aim = row.aim;
    fake.ClearLog();
    // As the toolkit reports Ctrl going down on its own: with Ctrl held.
    OnListKey(app, Control::ShootingList, kKeyControl, 2);
    EXPECT_EQ(fake.log, (Log{"clear ShootingList", std::string("add ShootingList ") + row.line,
                             "select ShootingList 0", "focus ShootingList"}));
    EXPECT_EQ(fake.listItems[Control::ShootingList], std::vector<Text>{row.line});
    EXPECT_EQ(state.ticks, row.ticks);
    EXPECT_EQ(state.bullets, row.bullets);
    EXPECT_EQ(state.aim, row.aim);
    EXPECT_FALSE(state.busy);
  }
}

TEST_F(ShootingActions, CtrlIsAnsweredDuringTheLockWhichItLeavesAsItWas) {
  OnButtonClicked(app, Control::StartButton);
  // An arrow on the list reaches the shooting handler, so this fires (29 bullets left) and starts
  // the lock.
  OnListKey(app, Control::ShootingList, kKeyUp, 0);
  fake.ClearLog();
  // The status is answered during the lock without restarting BusyTimer or playing a cue.
  OnListKey(app, Control::ShootingList, kKeyControl, 2);
  EXPECT_EQ(fake.listItems[Control::ShootingList],
            std::vector<Text>{"目前难度为1级，本轮还剩30秒，弹匣里还有29发子弹，已击倒枪靶0个，"
                              "枪口对准从左数第3个方位。"});
  EXPECT_TRUE(state.busy);
  EXPECT_EQ(fake.timerPeriods[Timer::BusyTimer], 250);  // not restarted
  EXPECT_EQ(fake.Cues(), Log{});
  EXPECT_EQ(state.shotsFired, 1);

  // Ctrl with another modifier is no status request.
  fake.ClearLog();
  OnListKey(app, Control::ShootingList, kKeyControl, 2 | kShift);
  EXPECT_TRUE(fake.log.empty());
}

// At tick 59, the next game tick ends the round, so the level rises to 2 and the status line left
// on the list is cleared.
TEST_F(ShootingActions, TheNextRoundStartsWithAnEmptyList) {
  OnButtonClicked(app, Control::StartButton);
  OnListKey(app, Control::ShootingList, kKeyControl, 2);
  state.targetsDowned = 10;
  state.hits = 10;
  state.shotsFired = 10;
  state.ticks = 59;
  fake.draws = {1, 1, 0};  // the last tick's target: position, hardness, countdown
  OnTimerTick(app, Timer::GameTimer);
  EXPECT_EQ(state.level, 2);
  EXPECT_TRUE(fake.listItems[Control::ShootingList].empty());
}

}  // namespace
}  // namespace quenbo
