// The pause: a running shooting round or minesweeper game stands still under its box, however
// long the player takes, and goes on exactly where it stood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ports/keys.h"
#include "session/front_end.h"
#include "support/mines_fixture.h"
#include "support/shooting_fixture.h"

namespace quenbo {
namespace {

using Log = std::vector<std::string>;
using testing::InSession;

const Text kPaused = "游戏已暂停，按回车键继续。";
constexpr DateTime kMinute = 60'000;

// Pauses by the given key, on the game's list or through the menu's shortcut; the player keeps
// the box open for a minute.
void PauseFor(testing::FakePlatform& fake, App& app, Control list, bool byPKey,
              DateTime milliseconds = kMinute) {
  fake.onMessage = [&fake, milliseconds](const Text&) { fake.now += milliseconds; };
  if (byPKey) {
    OnListKey(app, list, kKeyP, 0);
  } else {
    OnMenuCommand(app, MenuCommand::PauseItem);
  }
  fake.onMessage = nullptr;
}

class ShootingPause : public testing::ShootingGame {
 protected:
  void SetUp() override {
    ShootingGame::SetUp();
    StartGame(app);
    // Ten ticks in, a two-shot target stands at the far right with three ticks to go.
    for (int tick = 0; tick < 10; ++tick) {
      if (tick % 2 == 1) fake.draws = {1, 1, 0};  // every rise lands on the far left
      OnTimerTick(app, Timer::GameTimer);
    }
    state.targets[5] = {true, 2, 3};
    fake.now = 1'000'000;
    fake.ClearLog();
  }
};

TEST_F(ShootingPause, APauseOfAMinuteKeepsTheTicksTheTargetsAndTheKeyLock) {
  for (bool byPKey : {false, true}) {
    SCOPED_TRACE(byPKey ? "P on the list" : "Pause");
    // A shot 150 ms ago: the lock has 100 ms left.
    InSession(app, BeginBusy, state, 250);
    fake.now += 150;
    const std::int32_t ticks = state.ticks;
    const OneBased<TargetSlot, 5> targets = state.targets;
    fake.ClearLog();

    PauseFor(fake, app, Control::ShootingList, byPKey);

    EXPECT_EQ(fake.log, (Log{"timer GameTimer 0", "timer BusyTimer 0", "message " + kPaused,
                             "timer GameTimer 500", "timer BusyTimer 100"}));
    EXPECT_EQ(state.ticks, ticks);
    for (int position = 1; position <= 5; ++position) {
      EXPECT_EQ(state.targets[position].active, targets[position].active) << position;
      EXPECT_EQ(state.targets[position].hardness, targets[position].hardness) << position;
      EXPECT_EQ(state.targets[position].countdown, targets[position].countdown) << position;
    }
    EXPECT_TRUE(state.busy);
    InSession(app, OnBusyTimer, state);
  }
}

TEST_F(ShootingPause, TheRoundEndsTheSameNumberOfTicksAfterThePauseAsBefore) {
  PauseFor(fake, app, Control::ShootingList, false);
  fake.ClearLog();
  int ticksToTheEnd = 0;
  while (fake.messages.empty() && ticksToTheEnd < 100) {
    fake.draws = {1, 1, 0};
    OnTimerTick(app, Timer::GameTimer);
    ++ticksToTheEnd;
  }
  EXPECT_EQ(ticksToTheEnd, 50) << "ten ticks of sixty had gone before the pause";
}

TEST_F(ShootingPause, TheStatusLineTellsTheSameSecondsAfterThePause) {
  const Text before = ShootingStatusLine(state);
  PauseFor(fake, app, Control::ShootingList, true);
  EXPECT_EQ(ShootingStatusLine(state), before);
}

class MinesPause : public testing::MinesGame {};

TEST_F(MinesPause, AMinuteOfPauseCountsNeitherInTheClockNorInTheScore) {
  struct Case {
    const char* what;
    DateTime pause;
    bool byPKey;
  };
  const Case cases[] = {{"no pause", 0, false},
                        {"a minute's pause by Pause", kMinute, false},
                        {"a minute's pause by P", kMinute, true},
                        {"an hour's pause", 60 * kMinute, false}};
  std::vector<Text> unpausedEnd;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnMenuCommand(app, MenuCommand::MineItem);
    fake.now = kStart;
    StartWith(testing::kWallLayout);
    FlagAt(testing::kWallLayout[0]);
    fake.now += 30'000;
    if (c.pause > 0) PauseFor(fake, app, Control::MineList, c.byPKey, c.pause);
    fake.now += 15'000;
    Press(kKeyControl);
    EXPECT_EQ(ListLine(), "目前已经过45秒，已做过1处标记，已挖过0处地区。");
    fake.now += 45'000;
    fake.ClearLog();
    DigAt({12, 12});
    ASSERT_GE(fake.messages.size(), 3u);
    EXPECT_EQ(fake.messages[1].rfind("你一共扫清地雷1个，用时90秒。", 0), 0u) << fake.messages[1];
    // The verdict, the report of the mines and the score: the same as without a pause.
    const std::vector<Text> end(fake.messages.begin(), fake.messages.begin() + 3);
    if (unpausedEnd.empty()) unpausedEnd = end;
    EXPECT_EQ(end, unpausedEnd);
  }
}

TEST_F(MinesPause, TheMusicIsHeldWhileTheBoxIsOpen) {
  StartWith(testing::kWallLayout);
  PauseFor(fake, app, Control::MineList, false);
  EXPECT_EQ(fake.log, (Log{"pause music", "message " + kPaused, "resume music"}));
}

TEST_F(MinesPause, AClosedPauseBoxGivesTheGameUp) {
  StartWith(testing::kWallLayout);
  fake.onMessage = [this](const Text&) { RequestClose(app); };
  EXPECT_THROW(OnMenuCommand(app, MenuCommand::PauseItem), GameAbandoned);
  EXPECT_EQ(fake.messages, std::vector<Text>{kPaused}) << "no score box follows";
  EXPECT_TRUE(fake.inputPrompts.empty());
}

// The number puzzle and the cup swap wait in their own boxes; outside a game nothing runs.
TEST(PauseElsewhere, ThePauseKeyDoesNothingWhereNoGameCanStandStill) {
  testing::FakeApp program;
  testing::FakePlatform& fake = program.platform;
  App& app = program.app;
  OnWindowCreated(app);
  fake.ClearLog();
  OnMenuCommand(app, MenuCommand::PauseItem);
  EXPECT_EQ(fake.log, Log{}) << "idle";

  OnMenuCommand(app, MenuCommand::MineItem);
  fake.ClearLog();
  OnMenuCommand(app, MenuCommand::PauseItem);
  EXPECT_EQ(fake.log, Log{}) << "selected, not started";

  // Waiting for the player's choice of a bowl, or between the puzzle's boxes.
  app.state.windowState = WindowState::GameRunning;
  for (std::int32_t game : {kSwapGame, kNumberGame}) {
    app.state.currentGame = game;
    fake.ClearLog();
    OnMenuCommand(app, MenuCommand::PauseItem);
    OnListKey(app, Control::SwapList, kKeyP, 0);
    EXPECT_EQ(fake.log, Log{}) << "game " << game;
  }
}

}  // namespace
}  // namespace quenbo
