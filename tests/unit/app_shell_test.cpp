/*
 * Tests the program shell on the fake platform: window creation, game selection from the File
 * menu, the music switch, starting, instructions, the about and usage boxes, input during a game's
 * wait, the missing sound device notice and the game catalogue. Most tests compare the fake's
 * ordered log with an expected sequence, so the order of the shell's calls is part of what is
 * checked, not just the final window state.
 */
#include <gtest/gtest.h>

#include "model/catalogue.h"
#include "session/lifecycle.h"
#include "ports/keys.h"
#include "session/menu_commands.h"
#include "session/sounds.h"
#include "session/window_events.h"
#include "support/fake_platform.h"
#include "support/game_end_log.h"

namespace quenbo {
namespace {

using testing::Concat;
using testing::FakeApp;
using testing::Log;

// The disable lines that window creation and game selection both log, in that order.
const Log kDisableGameControls = {
    "disable ShootingList", "disable SwapList",           "disable MineList",    "disable FileMenu",
    "disable StartButton",  "disable InstructionsButton", "disable RankingButton"};

class AppShell : public ::testing::Test {
 protected:
  // Creates the window and then empties the log, so a test sees only its own calls.
  void StartUp() {
    OnWindowCreated(app);
    fake.ClearLog();
  }

  FakeApp program;
  testing::FakePlatform& fake = program.platform;
  App& app = program.app;
};

TEST_F(AppShell, WindowCreationLeavesTheWindowIdleWithTheMenuMusic) {
  OnWindowCreated(app);

  // Volumes are set first, then the controls are disabled, then the idle state is shown; the hint
  // takes focus last, which is why focus ends on HintList.
  EXPECT_EQ(fake.log, Concat({{"music-volume 60", "effects-volume 100"},
                              kDisableGameControls,
                              {"enable FileMenu", "enable SoundPracticeItem", "music begin",
                               "title Quenbo(1.1)", "focus StartButton"},
                              testing::kIdleHint}));
  EXPECT_EQ(fake.focus, Control::HintList);
  EXPECT_EQ(app.state.shooting.bullets, 30);
  EXPECT_EQ(app.state.shooting.aim, 3);
  EXPECT_EQ(app.state.currentGame, 0);
  EXPECT_EQ(app.state.games[kSwapGame].title, "换位猜物");
}

TEST_F(AppShell, MusicSwitchedOffAtStartStillRemembersTheMenuMusic) {
  // Set before creation so that the shell finds the switch off from the start.
  fake.checked[Control::MusicItem] = false;
  OnWindowCreated(app);
  EXPECT_TRUE(fake.Entries("music").empty());
  EXPECT_EQ(app.state.musicName, "begin");

  fake.ClearLog();
  ToggleMusic(app);
  // Turning the switch on plays the remembered name, even though nothing played at start.
  EXPECT_EQ(fake.log, (Log{"check MusicItem", "music begin"}));
}

TEST_F(AppShell, SelectingAGameTitlesTheWindowAndEnablesOnlyTheButtons) {
  StartUp();
  OnMenuCommand(app, MenuCommand::SwapItem);

  EXPECT_EQ(app.state.currentGame, kSwapGame);
  EXPECT_EQ(fake.log, Concat({{"title 换位猜物", "music game3"},
                              kDisableGameControls,
                              {"enable StartButton", "enable InstructionsButton",
                               "enable RankingButton", "focus StartButton",
                               "disable HintList", "enable SoundPracticeItem"}}));
  EXPECT_FALSE(fake.enabled[Control::FileMenu]);
  EXPECT_EQ(fake.focus, Control::StartButton);
}

TEST_F(AppShell, SelectingTheShootingGameStopsTheMusicAndKeepsItsName) {
  StartUp();
  OnMenuCommand(app, MenuCommand::ShootingItem);
  // Checks only the second entry; the entry before it is not pinned here.
  EXPECT_EQ(fake.log.at(1), "stop music");
  EXPECT_EQ(app.state.musicName, "begin");

  // Switching the music off and on again plays the last music requested: the menu music.
  fake.ClearLog();
  ToggleMusic(app);
  ToggleMusic(app);
  EXPECT_EQ(fake.log, (Log{"uncheck MusicItem", "stop music", "check MusicItem", "music begin"}));
}

TEST_F(AppShell, EachFileMenuItemSelectsItsGame) {
  const std::pair<MenuCommand, const char*> items[] = {
      {MenuCommand::ShootingItem, "快枪射击"},
      {MenuCommand::NumberItem, "数字推测"},
      {MenuCommand::SwapItem, "换位猜物"},
      {MenuCommand::MineItem, "经典扫雷"},
  };
  StartUp();
  for (const auto& [command, title] : items) {
    OnMenuCommand(app, command);
    EXPECT_EQ(fake.title, title);
  }
}

TEST_F(AppShell, StartDisablesTheButtonsAndTheFileMenuInOrder) {
  StartUp();
  OnMenuCommand(app, MenuCommand::MineItem);
  fake.ClearLog();
  app.state.currentGame = 0;  // no game: nothing starts after the controls are disabled
  StartGame(app);
  EXPECT_EQ(fake.log, (Log{"disable InstructionsButton", "disable StartButton",
                           "disable RankingButton", "disable FileMenu"}));
}

TEST_F(AppShell, InstructionsShowTheSelectedGamesTextInFull) {
  // Byte lengths of the four instruction texts in GBK.
  const std::pair<MenuCommand, std::size_t> games[] = {
      {MenuCommand::ShootingItem, 378},
      {MenuCommand::NumberItem, 214},
      {MenuCommand::SwapItem, 836},
      {MenuCommand::MineItem, 1843},
  };
  StartUp();
  for (const auto& [command, length] : games) {
    OnMenuCommand(app, command);
    fake.messages.clear();
    ShowInstructions(app);
    // ASSERT so the index used below is valid.
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].size(), length);
  }
  // After the loop, messages holds the text of the minesweeper, the last game selected.
  EXPECT_EQ(fake.messages[0].substr(0, 12), "扫雷游戏：\r\n");
}

TEST_F(AppShell, AboutBoxNamesTheProgramAndItsVersion) {
  StartUp();
  ShowAbout(app);
  ASSERT_EQ(fake.messages.size(), 1u);
  // rfind from 0 returning 0 means the message starts with the name and version lines.
  EXPECT_EQ(fake.messages[0].rfind("软件名称：Quenbo\r\n版本：(1.1)\r\n", 0), 0u);
}

TEST_F(AppShell, UsageItemOpensTheReadmeBesideTheProgram) {
  // The readme is placed beside RunDirectory, which the fake reports as /quenbo.
  fake.plainFiles["/quenbo/readme.txt"] = "guide";
  StartUp();
  OnMenuCommand(app, MenuCommand::UsageItem);
  EXPECT_EQ(fake.log, (Log{"link /quenbo/readme.txt", "open-link"}));
}

// Both systems say so alike, instead of leaving it to an opener that may fail in silence.
TEST_F(AppShell, UsageItemSaysSoWhenTheReadmeIsMissing) {
  StartUp();
  OnMenuCommand(app, MenuCommand::UsageItem);
  EXPECT_EQ(fake.log,
            (Log{"message 找不到使用说明文件：\r\n/quenbo/readme.txt\r\n"
                 "请把 readme.txt 放回程序所在的文件夹。"}));
}

// A press during a game's wait (a screen reader may click a button even then) is passed over:
// the game goes on where it stood, and nothing else starts inside it.
TEST_F(AppShell, InputDuringAWaitIsPassedOver) {
  StartUp();
  OnMenuCommand(app, MenuCommand::SwapItem);
  fake.draws = {11, 2, 3, 3, 2, 3, 3, 3, 3, 2, 2, 2};  // a round of eleven exchanges
  const VolumeSettings volume = app.state.volume;
  int waits = 0;
  // Acts during the first wait only: it sends each kind of input and expects the log to be
  // unchanged, showing that every one was ignored.
  fake.onDelay = [&] {
    if (++waits != 1) return;
    const Log before = fake.log;
    OnButtonClicked(app, Control::StartButton);
    EXPECT_TRUE(OnListKey(app, Control::SwapList, kKeyLeft, 0)) << "taken, not for the window";
    OnListLineChosen(app, 0);
    OnMenuCommand(app, MenuCommand::EffectsVolumeDownItem);
    OnMenuCommand(app, MenuCommand::MineItem);
    EXPECT_EQ(fake.log, before);
  };
  OnButtonClicked(app, Control::StartButton);
  // More than one wait shows the round went on after the ignored input.
  EXPECT_GT(waits, 1);
  EXPECT_EQ(app.state.volume, volume);
  EXPECT_EQ(app.state.currentGame, kSwapGame);
  // Cleared so that the volume command below runs outside any wait.
  fake.onDelay = nullptr;
  OnMenuCommand(app, MenuCommand::EffectsVolumeDownItem);
  EXPECT_NE(app.state.volume, volume) << "once the wait is over, input counts again";
}

TEST_F(AppShell, AMissingSoundDeviceIsToldOnceAfterTheWindowIsUp) {
  const Text told =
      "没有可用的声音设备，听不到游戏的提示音、靶子的声音和背景音乐。\r\n"
      "请接好耳机或音箱，然后重新启动本程序；游戏仍然可以进行。";
  StartUp();
  OnWindowShown(app);
  TellIfSoundDeviceMissing(app);
  EXPECT_TRUE(fake.messages.empty()) << "a device that opened, or is still opening, is no news";

  fake.soundDeviceMissing = true;  // found missing once the window is up (the Linux loader)
  TellIfSoundDeviceMissing(app);
  EXPECT_EQ(fake.messages, std::vector<Text>{told});
  // Showing the window again and checking again does not repeat the message.
  OnWindowShown(app);
  TellIfSoundDeviceMissing(app);
  EXPECT_EQ(fake.messages.size(), 1u);

  // Known at once (Windows): told with the window's first news, and the games still start.
  FakeApp another;
  another.platform.soundDeviceMissing = true;
  OnWindowCreated(another.app);
  EXPECT_TRUE(another.platform.messages.empty()) << "not before the window is up";
  OnWindowShown(another.app);
  EXPECT_EQ(another.platform.messages, std::vector<Text>{told});
  OnMenuCommand(another.app, MenuCommand::ShootingItem);
  OnButtonClicked(another.app, Control::StartButton);
  // The shooting game still starts: focus moves to its list and the game timer runs at 500 ms.
  EXPECT_EQ(another.platform.focus, Control::ShootingList);
  EXPECT_EQ(another.platform.timerPeriods[Timer::GameTimer], 500);
}

TEST(Catalogue, RankScalesAndMusicAsTheGamesDefineThem) {
  Catalogue games;
  InitCatalogue(games);
  // An empty music name for the shooting game agrees with the selection test, where choosing it
  // stops the music.
  EXPECT_EQ(games[kShootingGame].music, "");
  EXPECT_EQ(games[kShootingGame].rankTitles[1], "枪神");
  EXPECT_EQ(games[kShootingGame].rankThresholds[5], 200);
  EXPECT_EQ(games[kNumberGame].music, "game2");
  EXPECT_EQ(games[kNumberGame].rankTitles[1], "");
  EXPECT_EQ(games[kNumberGame].rankThresholds[1], 0);
  EXPECT_EQ(games[kSwapGame].rankTitles[5], "小机灵");
  EXPECT_EQ(games[kMineGame].rankTitles[3], "扫雷专家");
  EXPECT_EQ(games[kMineGame].rankThresholds[1], 3500);
}

}  // namespace
}  // namespace quenbo
