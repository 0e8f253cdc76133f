/*
 * Tests the sound practice mode, reached through the SoundPracticeItem menu command. From the idle
 * window the hint list first offers the four games, and Return on one of them lists that game's
 * sounds in the same list. With a game selected, the game's own list is filled instead, with a
 * heading and one line per sound. OnListLineChosen plays the sound of the line moved onto, and
 * OnListKey repeats it on Space and leaves on Return or Escape; its return value tells whether the
 * key was taken or left to the list box or the window. `app.state.practising` marks the mode, and
 * the loops leave it with Escape before they start the next practice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ports/keys.h"
#include "session/completion.h"
#include "session/lifecycle.h"
#include "session/menu_commands.h"
#include "session/window_events.h"
#include "support/fake_platform.h"
#include "support/game_end_log.h"

namespace quenbo {
namespace {

using testing::Concat;
using testing::Log;

// One row per game: the menu item that selects it, the list its practice appears in, that list's
// logged name, the heading line and the count of sound lines after it.
struct PractisedGame {
  MenuCommand item;
  Control list;
  std::string listName;
  Text heading;
  std::size_t sounds;
};

const Text kHowTo = "上下光标键逐个试听，空格键再听一遍，回车或Esc键结束";
// The counts add up to 69 lines while EveryGameSound holds 61 names, so some sounds are practised
// in more than one game.
const PractisedGame kPractisedGames[] = {
    {MenuCommand::ShootingItem, Control::ShootingList, "ShootingList",
     "快枪射击声音练习，共42个声音：" + kHowTo, 42},
    {MenuCommand::SwapItem, Control::SwapList, "SwapList", "换位猜物声音练习，共13个声音：" + kHowTo,
     13},
    {MenuCommand::MineItem, Control::MineList, "MineList", "经典扫雷声音练习，共10个声音：" + kHowTo,
     10},
    // Played in boxes alone: its practice shows in the hint's list box.
    {MenuCommand::NumberItem, Control::HintList, "HintList", "数字推测声音练习，共4个声音：" + kHowTo,
     4},
};
const Text kChoiceHeading = "声音练习：上下光标键选择游戏，回车键听这个游戏的声音，Esc键结束";
// Controls that are disabled while a practice runs from the idle window and enabled again when it
// ends.
const Log kIdleControls = {"FileMenu", "SoundPracticeItem"};

// Every sound file the games play besides the music: the WAV cues and the target sounds.
std::set<std::string> EveryGameSound() {
  // Twenty fixed names, plus for n from 1 to 5 a trigger, a targetoff and five target sounds, plus
  // three answers and three coins: 61 in all. Entries carry the log's prefix, so they compare
  // directly with what Played returns.
  std::set<std::string> sounds = {
      "wav ranking",     "wav congratulations", "wav shootat",     "wav targetbomb",
      "wav shootoff",    "wav nobullet",        "wav clipin",      "wav correct",
      "wav wrong",       "wav play",            "wav hwcwchange2", "wav hwcwchange3",
      "wav mineareastep", "wav cantstep",       "wav mineareasign", "wav mineareacancel",
      "wav cantdig",     "wav minebomb",        "wav mineremove1", "wav mineremove2"};
  for (int n = 1; n <= 5; ++n) {
    sounds.insert("wav trigger" + std::to_string(n));
    sounds.insert("mp3 targetoff" + std::to_string(n));
    for (int place = 1; place <= 5; ++place) {
      sounds.insert("mp3 target" + std::to_string(n) + std::to_string(place));
    }
  }
  for (int n = 1; n <= 3; ++n) {
    sounds.insert("wav hwcwanswer" + std::to_string(n));
    sounds.insert("wav hwcwcoin" + std::to_string(n));
  }
  return sounds;
}

// Puts the verb in front of each control name, e.g. "disable FileMenu", to match the platform log.
Log Each(const std::string& verb, const Log& controls) {
  Log entries;
  for (const std::string& control : controls) entries.push_back(verb + " " + control);
  return entries;
}

// Controls that are disabled during a practice of a selected game and enabled when it ends.
const Log kSelectedGameControls = {"StartButton", "InstructionsButton", "RankingButton",
                                   "SoundPracticeItem"};

class SoundPractice : public ::testing::Test {
 protected:
  // Each test starts from a created window, so the idle state is already in place.
  void SetUp() override { OnWindowCreated(app); }

  // Selects the game and clears the log first, so the log holds only what starting the practice
  // did.
  void Practise(const PractisedGame& game) {
    OnMenuCommand(app, game.item);
    fake.ClearLog();
    OnMenuCommand(app, MenuCommand::SoundPracticeItem);
  }
  // The number of the practice line with this text.
  int LineOf(Control list, const Text& text) {
    const std::vector<Text>& lines = fake.listItems[list];
    const auto found = std::find(lines.begin(), lines.end(), text);
    // A missing line fails the test, but the index returned is then the list's size.
    EXPECT_NE(found, lines.end()) << "no practice line " << text;
    return static_cast<int>(found - lines.begin());
  }
  // What moving onto the line plays.
  Log Played(int line) {
    // Clearing first makes the returned log hold only this line's sound, or nothing for the
    // heading.
    fake.ClearLog();
    OnListLineChosen(app, line);
    return fake.log;
  }

  testing::FakeApp program;
  testing::FakePlatform& fake = program.platform;
  App& app = program.app;
};

TEST_F(SoundPractice, OfferedInTheIdleWindowAndForEverySelectedGameButNotDuringAGame) {
  EXPECT_TRUE(fake.enabled[Control::SoundPracticeItem]) << "idle";
  for (MenuCommand item : {MenuCommand::ShootingItem, MenuCommand::NumberItem,
                           MenuCommand::SwapItem, MenuCommand::MineItem}) {
    OnMenuCommand(app, item);
    EXPECT_TRUE(fake.enabled[Control::SoundPracticeItem]) << fake.title;
  }
  OnMenuCommand(app, MenuCommand::ShootingItem);
  OnButtonClicked(app, Control::StartButton);
  EXPECT_FALSE(fake.enabled[Control::SoundPracticeItem]) << "a game runs";
  // The item does nothing during a game even if a toolkit let it through.
  fake.ClearLog();
  OnMenuCommand(app, MenuCommand::SoundPracticeItem);
  EXPECT_TRUE(fake.log.empty());
  EXPECT_FALSE(app.state.practising);

  // With a score of 0 the completion needs no ranking name, so no input has to be scripted.
  app.state.score = 0;
  FinishGame(app);
  EXPECT_TRUE(fake.enabled[Control::SoundPracticeItem]) << "idle again after the game";
}

// In the idle window the practice asks for the game first, in the hint's list box.
TEST_F(SoundPractice, InTheIdleWindowAGameIsChosenThenItsSoundsArePractised) {
  fake.ClearLog();
  OnMenuCommand(app, MenuCommand::SoundPracticeItem);
  // The choice is built in the hint list: the heading, then the four game names, with the heading
  // selected and the list focused.
  EXPECT_EQ(fake.log, Concat({Each("disable", kIdleControls),
                              {"enable HintList", "clear HintList", "add HintList " + kChoiceHeading,
                               "add HintList 快枪射击", "add HintList 数字推测",
                               "add HintList 换位猜物", "add HintList 经典扫雷",
                               "select HintList 0", "focus HintList"}}));
  // A game's line is only read; Return on the heading chooses nothing.
  EXPECT_TRUE(Played(2).empty());
  OnListLineChosen(app, 0);
  EXPECT_TRUE(OnListKey(app, Control::HintList, kKeyReturn, 0));
  EXPECT_EQ(fake.listItems[Control::HintList].at(0), kChoiceHeading);

  for (const PractisedGame& game : kPractisedGames) {
    SCOPED_TRACE(game.listName);
    OnMenuCommand(app, MenuCommand::SoundPracticeItem);
    // Finds the game's line by the part of its heading that names the game.
    const int line = LineOf(Control::HintList, game.heading.substr(0, 8));
    OnListLineChosen(app, line);
    fake.ClearLog();
    EXPECT_TRUE(OnListKey(app, Control::HintList, kKeyReturn, 0));
    const std::vector<Text>& lines = fake.listItems[Control::HintList];
    ASSERT_EQ(lines.size(), game.sounds + 1);
    EXPECT_EQ(lines[0], game.heading);
    EXPECT_EQ(fake.focus, Control::HintList);
    EXPECT_EQ(Played(1).size(), 1u) << "the first sound";
    // The title stays as the idle window had it while practising from there.
    EXPECT_EQ(fake.title, "Quenbo(1.1)");

    fake.ClearLog();
    // The mines row leaves with Return and the others with Escape, so both ways out are covered.
    EXPECT_TRUE(OnListKey(app, Control::HintList, game.item == MenuCommand::MineItem
                                                      ? kKeyReturn : kKeyEscape, 0));
    // Leaving restores the idle window: the hint list is cleared, the controls are enabled again
    // and the idle hint is shown.
    EXPECT_EQ(fake.log, Concat({{"clear HintList"}, Each("enable", kIdleControls),
                                testing::kIdleHint}));
    EXPECT_FALSE(app.state.practising);
  }
  // Escape while choosing ends the practice too; then the hint's keys are the window's again.
  OnMenuCommand(app, MenuCommand::SoundPracticeItem);
  EXPECT_TRUE(OnListKey(app, Control::HintList, kKeyEscape, 0));
  EXPECT_FALSE(app.state.practising);
  // False means the key is not taken and goes on to the window's own handling.
  EXPECT_FALSE(OnListKey(app, Control::HintList, kKeyEscape, 0));
  EXPECT_FALSE(OnListKey(app, Control::HintList, kKeyReturn, 0));
  EXPECT_FALSE(OnListKey(app, Control::HintList, kKeyDown, 0));
}

TEST_F(SoundPractice, FillsTheGamesListWithAHeadingAndALinePerSoundAndFocusesIt) {
  for (const PractisedGame& game : kPractisedGames) {
    SCOPED_TRACE(game.listName);
    Practise(game);
    const std::vector<Text>& lines = fake.listItems[game.list];
    ASSERT_EQ(lines.size(), game.sounds + 1);
    EXPECT_EQ(lines[0], game.heading);

    Log added;
    for (const Text& line : lines) added.push_back("add " + game.listName + " " + line);
    // Nothing else changes: no title, no music, no box; the list is read once it has the focus.
    EXPECT_EQ(fake.log, Concat({Each("disable", kSelectedGameControls),
                                {"enable " + game.listName, "clear " + game.listName}, added,
                                {"select " + game.listName + " 0", "focus " + game.listName}}));
    EXPECT_EQ(fake.focus, game.list);
    // Escape ends this practice so that the next row starts fresh.
    OnListKey(app, game.list, kKeyEscape, 0);
  }
}

TEST_F(SoundPractice, EachLinePlaysItsOwnSoundAndTogetherTheyAreEverySoundOfTheGames) {
  std::set<std::string> heard;
  for (const PractisedGame& game : kPractisedGames) {
    SCOPED_TRACE(game.listName);
    Practise(game);
    EXPECT_TRUE(Played(0).empty()) << "the heading has no sound";
    std::set<std::string> ofThisGame;
    for (int line = 1; line <= static_cast<int>(game.sounds); ++line) {
      const Log played = Played(line);
      ASSERT_EQ(played.size(), 1u) << "line " << line;
      ofThisGame.insert(played[0]);
      heard.insert(played[0]);
    }
    // A set smaller than the line count means two lines share a sound.
    EXPECT_EQ(ofThisGame.size(), game.sounds) << "two lines play the same sound";
    OnListKey(app, game.list, kKeyEscape, 0);
  }
  // The union over all games must equal the catalogue, so no game sound is missing from the
  // practice and no other sound is played.
  EXPECT_EQ(heard, EveryGameSound());
}

// A line that names a place must play the sound placed there.
TEST_F(SoundPractice, LinesNameWhereTheirSoundsArePlaced) {
  // In a target sound the first digit is the number of shots the target takes and the second its
  // place from the left, so target24 is a two-shot target at place 4; in the swap game 2 is the
  // left bowl, 1 the middle and 3 the right.
  const struct {
    std::size_t game;  // in kPractisedGames
    Text line;
    std::string sound;
  } cases[] = {
      {0, "一枪靶出现，最左边", "mp3 target11"}, {0, "三枪靶出现，正中", "mp3 target33"},
      {0, "两枪靶出现，右边", "mp3 target24"},   {0, "五枪靶出现，最右边", "mp3 target55"},
      {0, "靶子落下，左边", "mp3 targetoff2"},    {0, "枪口转到最左边", "wav trigger1"},
      {0, "枪口转到最右边", "wav trigger5"},      {1, "硬币在左边的碗下", "wav hwcwcoin2"},
      {1, "硬币在右边的碗下", "wav hwcwcoin3"},   {1, "左边和中间的碗换位", "wav hwcwchange2"},
      {1, "右边和中间的碗换位", "wav hwcwchange3"}, {1, "你选左边的碗", "wav hwcwanswer2"},
      {1, "你选中间的碗", "wav hwcwanswer1"},     {1, "你选右边的碗", "wav hwcwanswer3"},
      {2, "挖开，周围没有地雷", "wav mineremove2"}, {2, "挖开，周围有地雷", "wav mineremove1"},
  };
  for (const auto& test : cases) {
    const PractisedGame& game = kPractisedGames[test.game];
    Practise(game);
    EXPECT_EQ(Played(LineOf(game.list, test.line)), Log{test.sound}) << test.line;
    OnListKey(app, game.list, kKeyEscape, 0);
  }
}

TEST_F(SoundPractice, TheListMovesItselfSpaceRepeatsAndOtherKeysDoNothing) {
  const PractisedGame& mines = kPractisedGames[2];
  Practise(mines);
  // Moves onto the mines line whose sound Space should then repeat.
  const int line = LineOf(mines.list, "走不过去，到边了");
  Played(line);
  fake.ClearLog();
  for (int key : {kKeyUp, kKeyDown, kKeyHome, kKeyEnd, kKeyPageUp, kKeyPageDown}) {
    // False lets the list box move its own selection.
    EXPECT_FALSE(OnListKey(app, mines.list, key, 0)) << "the list moves on key " << key;
  }
  for (int key : {int{kKeyLeft}, int{kKeyRight}, int{kKeyControl}, int{'A'}}) {
    // Any other key is swallowed, so it reaches neither the game nor the window.
    EXPECT_TRUE(OnListKey(app, mines.list, key, 0)) << key;
  }
  // Space and Return with a modifier are swallowed too, without repeating or leaving.
  EXPECT_TRUE(OnListKey(app, mines.list, kKeySpace, kShiftHeld));
  EXPECT_TRUE(OnListKey(app, mines.list, kKeyReturn, kAltHeld));
  EXPECT_TRUE(fake.log.empty()) << "no game move, no sound, no way out";
  EXPECT_TRUE(app.state.practising);

  // Plain Space replays the current line's sound each time it is pressed.
  EXPECT_TRUE(OnListKey(app, mines.list, kKeySpace, 0));
  EXPECT_TRUE(OnListKey(app, mines.list, kKeySpace, 0));
  EXPECT_EQ(fake.log, (Log{"wav cantstep", "wav cantstep"}));
  EXPECT_EQ(app.state.mines.cursorX, 0) << "the game never saw a key";
}

TEST_F(SoundPractice, ReturnOrEscapeBringsBackTheSelectedGame) {
  for (const int key : {kKeyReturn, kKeyEscape}) {
    for (const PractisedGame* game : {&kPractisedGames[1], &kPractisedGames[3]}) {
      SCOPED_TRACE(game->listName);
      Practise(*game);
      fake.ClearLog();
      EXPECT_TRUE(OnListKey(app, game->list, key, 0));
      // Leaving a selected game's practice empties and disables its list, turns the game's
      // controls back on and focuses the start button.
      EXPECT_EQ(fake.log, Concat({{"clear " + game->listName, "disable " + game->listName},
                                  Each("enable", kSelectedGameControls), {"focus StartButton"}}));
      EXPECT_FALSE(app.state.practising);
      EXPECT_TRUE(fake.listItems[game->list].empty());
      // The title shows the game's name again.
      EXPECT_EQ(fake.title, game->heading.substr(0, 8));
    }
  }
  // Escape is the music switch's shortcut again.
  EXPECT_FALSE(OnListKey(app, Control::SwapList, kKeyEscape, 0));
}

TEST_F(SoundPractice, AGameStartedAfterAPracticeStartsAsEver) {
  const PractisedGame& shooting = kPractisedGames[0];
  Practise(shooting);
  // Leaves with Return and then starts the game, which must behave as if no practice had happened.
  OnListKey(app, shooting.list, kKeyReturn, 0);
  OnButtonClicked(app, Control::StartButton);
  EXPECT_EQ(fake.timerPeriods[Timer::GameTimer], 500);
  EXPECT_EQ(fake.focus, Control::ShootingList);
  EXPECT_TRUE(fake.listItems[shooting.list].empty());
  EXPECT_EQ(app.state.shooting.aim, 3);
  fake.ClearLog();
  // Left moves the aim from 3 to 2 and plays that trigger, so the list's keys reach the game
  // again.
  OnListKey(app, shooting.list, kKeyLeft, 0);
  EXPECT_EQ(fake.Cues(), (std::vector<std::string>{"trigger2"}));
}

TEST_F(SoundPractice, OutsideAPracticeEscapeIsTheWindowsAndMovesPlayNothing) {
  OnMenuCommand(app, MenuCommand::MineItem);
  fake.ClearLog();
  // Without a practice, Escape belongs to the window and choosing a line plays no sound.
  EXPECT_FALSE(OnListKey(app, Control::MineList, kKeyEscape, 0));
  OnListLineChosen(app, 0);
  EXPECT_TRUE(fake.log.empty());
}

}  // namespace
}  // namespace quenbo
