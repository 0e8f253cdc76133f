/*
 * Drives the number puzzle through a scripted fake platform and checks what it logs, up to the
 * final score message. Each puzzle takes three queued draws and one queued input answer. The log
 * records seeds, draws, input prompts, sounds and messages. NumberGame selects the puzzle through
 * the menu and clears the log. Script appends draws and answers in the order the game pulls them,
 * and Play runs the game inside a session. A ranking name must be queued whenever the final score
 * is above zero, because the empty list then asks for one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "games/number/number_puzzle.h"
#include "session/lifecycle.h"
#include "session/menu_commands.h"
#include "support/fake_platform.h"
#include "support/game_end_log.h"
#include "support/in_session.h"

namespace quenbo {
namespace {

using testing::Concat;
using testing::FakeApp;
using testing::FakePlatform;
using testing::kFinishBeforeScore;
using testing::Log;
using testing::ScoreMessage;
using Draws = std::vector<std::int32_t>;

// Expected messages are compared as log entries, so each one carries the "message " prefix and the
// CRLF line breaks exactly as logged.
const std::string kRight = "message 答案正确，你真有才！再接再厉！";
const std::string kWrong = "message 答案错误，非常抱歉！\r\n祝你下次成功！";
const std::string kAllPassed =
    "message 祝贺你，你通过了所有关卡！\r\n只有笑到最后的，才是笑得最开心的！";

// Raw draws that make every term 5 at any level: slope 0, offset 5, start 1.
const Draws kAllFives = {5, 25, 1};

// Builds the expected input prompt around the shown terms. Every term in shownTerms is followed by
// a full-width comma, the last one included.
Text Prompt(const Text& shownTerms) {
  return "本轮的四个数字分别为：\r\n" + shownTerms +
         "\r\n请根据这四个数字的变化规律推测并输入第五个数字的值。";
}

// A confirmed box whose text and parsed value are the same number, so the verdict depends on the
// value alone.
FakePlatform::InputAnswer Typed(std::int32_t number) {
  return {InputResult::Confirmed, std::to_string(number), number};
}
// Cancelled and non-numeric answers both carry value 0. The tests below show that a cancel is
// judged as 0, while non-numeric text is judged wrong whatever the answer.
const FakePlatform::InputAnswer kCancelled{InputResult::Cancelled, "", 0};
const FakePlatform::InputAnswer kNotANumber{InputResult::NotANumber, "abc", 0};

// A program with the number puzzle selected and a clean log.
struct NumberGame : FakeApp {
  // Window creation followed by the menu command leaves the puzzle selected but not started.
  // Clearing the log keeps that setup out of every expected log.
  NumberGame() {
    OnWindowCreated(app);
    OnMenuCommand(app, MenuCommand::NumberItem);
    platform.ClearLog();
  }

  // One puzzle: its three raw draws and the player's answer.
  void Script(const Draws& draws, FakePlatform::InputAnswer answer) {
    // Draws and inputs are queues consumed in order, so scripting several puzzles before Play lays
    // out consecutive levels.
    platform.draws.insert(platform.draws.end(), draws.begin(), draws.end());
    platform.inputs.push_back(answer);
  }
  // A score above 0 earns a place on the empty list, which asks for a name.
  void ScriptRankingName() { platform.inputs.push_back({InputResult::Confirmed, "tester", 0}); }

  void Play() { testing::InSession(app, PlayNumberGame, app.state.number); }
  // A fresh game holds level 0 and opens at level 1; the first test reads 0 after its only round.
  // Level n is therefore reached by storing n − 1.
  void PlayFromLevel(std::int32_t level) {
    app.state.number.level = level - 1;
    Play();
  }

  // What the game did, through the score message of the completion.
  Log GameLog() const { return platform.LogThrough(testing::kScoreMessagePrefix); }
};

TEST(NumberPuzzle, WrongFirstAnswerEndsTheGameWithNothingScored) {
  NumberGame game;
  game.Script({8, 27, 2}, Typed(24));
  game.Play();

  // At level 1 the draw ranges are 1..10, 1..42 and 1..5. Draws 8, 27, 2 give slope 3, offset 7
  // and start 2, so the terms run from 3×2+7=13 to 3×5+7=22 and the answer is 25, which the typed
  // 24 misses.
  EXPECT_EQ(game.GameLog(),
            Concat({{"seed", "message 数字推测开始！\r\n目前难度为1级。", "draw 1..10",
                     "draw 1..42", "draw 1..5", "input-integer 数字推测 []", "wav wrong", kWrong},
                    kFinishBeforeScore,
                    {ScoreMessage(0)}}));
  EXPECT_EQ(game.platform.inputPrompts.at(0), Prompt("13，16，19，22，"));
  EXPECT_EQ(game.app.state.number.level, 0);
  EXPECT_EQ(game.app.state.score, 0);
}

// Each example is solved; the next level's box then gets text that is no number.
TEST(NumberPuzzle, WorkedExamplesShowTheirTermsAndAcceptTheirFifthTerm) {
  struct Example {
    std::int32_t level;
    Draws draws;
    Text shownTerms;
    std::int32_t fifthTerm;
    int score;
  };
  // At level 5 the law squares n: draws 2, 30, 3 give slope −3, offset 10, start 3, so −3×9+10=−17
  // up to −3×49+10=−137. At level 9 it cubes n: slope 1, offset 5, start 2 give 13 up to 6³+5=221.
  // The scores are 5×level².
  const Example examples[] = {
      {1, {8, 27, 2}, "13，16，19，22，", 25, 5},
      {5, {2, 30, 3}, "-17，-38，-65，-98，", -137, 125},
      {9, {6, 25, 2}, "13，32，69，130，", 221, 405},
  };
  for (const Example& example : examples) {
    SCOPED_TRACE(example.level);
    NumberGame game;
    game.Script(example.draws, Typed(example.fifthTerm));
    game.Script(kAllFives, kNotANumber);
    game.ScriptRankingName();
    game.PlayFromLevel(example.level);

    EXPECT_EQ(game.platform.inputPrompts.at(0), Prompt(example.shownTerms));
    const Log log = game.GameLog();
    // Entries 0 to 5 are the seed, the start message, the three draws and the input box. Entries 6
    // to 9 are the verdict and the next level's start.
    const Log judged(log.begin() + 6, log.begin() + 10);
    EXPECT_EQ(judged, (Log{"wav correct", kRight, "seed",
                           "message 数字推测开始！\r\n目前难度为" +
                               std::to_string(example.level + 1) + "级。"}));
    // The next level fails on non-numeric text, so the final score is the one for the example's
    // own level.
    EXPECT_EQ(log.back(), ScoreMessage(example.score));
  }
}

TEST(NumberPuzzle, LawTurnsQuadraticAtLevelFourAndCubicAtLevelEight) {
  // Raw draws 7, 21, 2: slope 2, offset 1, terms at 2 to 5, answer at 6.
  struct Case {
    std::int32_t level;
    Text shownTerms;
    std::int32_t answer;
  };
  // Level 3 is linear (2×2+1=5 up to 2×6+1=13). Levels 4 and 7 square n (2×4+1=9 up to 2×36+1=73),
  // and level 8 cubes it (2×8+1=17 up to 2×216+1=433).
  const Case cases[] = {
      {3, "5，7，9，11，", 13},
      {4, "9，19，33，51，", 73},
      {7, "9，19，33，51，", 73},
      {8, "17，55，129，251，", 433},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    NumberGame game;
    // The typed answer is one off so the game ends after this round; the stored answer is then
    // checked directly.
    game.Script({7, 21, 2}, Typed(c.answer + 1));
    game.PlayFromLevel(c.level);
    EXPECT_EQ(game.platform.inputPrompts.at(0), Prompt(c.shownTerms));
    EXPECT_EQ(game.app.state.number.answer, c.answer);
  }
}

TEST(NumberPuzzle, DrawRangesGrowWithTheLevel) {
  // The upper bounds follow 10 + level/2, 40 + 2×level and 5 + level/2 with integer halving. Level
  // 3 gives 11, 46 and 6; level 10 gives 15, 60 and 10.
  const Log rangesByLevel[] = {
      {"1..10", "1..42", "1..5"},  {"1..11", "1..44", "1..6"}, {"1..11", "1..46", "1..6"},
      {"1..12", "1..48", "1..7"},  {"1..12", "1..50", "1..7"}, {"1..13", "1..52", "1..8"},
      {"1..13", "1..54", "1..8"},  {"1..14", "1..56", "1..9"}, {"1..14", "1..58", "1..9"},
      {"1..15", "1..60", "1..10"},
  };
  for (std::int32_t level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    NumberGame game;
    // Non-numeric text ends the game after the first round, so only that level's three draws are
    // logged.
    game.Script({1, 1, 1}, kNotANumber);
    game.PlayFromLevel(level);
    EXPECT_EQ(game.platform.Entries("draw"), rangesByLevel[level - 1]);
  }
}

TEST(NumberPuzzle, ExtremeDrawsAtLevelTenGiveExactTerms) {
  struct Case {
    Draws draws;
    Text shownTerms;
    std::int32_t answer;
  };
  // The largest level-10 draws give slope 10, offset 40, start 10: 10×10³+40=10040 up to
  // 10×14³+40=27480. The smallest give slope −4, offset −19: −4019 up to −4×14³−19=−10995.
  const Case cases[] = {
      {{15, 60, 10}, "10040，13350，17320，22010，", 27480},
      {{1, 1, 10}, "-4019，-5343，-6931，-8807，", -10995},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    NumberGame game;
    game.Script(c.draws, Typed(c.answer));
    game.ScriptRankingName();
    game.PlayFromLevel(10);
    EXPECT_EQ(game.platform.inputPrompts.at(0), Prompt(c.shownTerms));
    EXPECT_EQ(game.platform.Cues().at(0), "correct");
  }
}

TEST(NumberPuzzle, SolvingLevelTenCongratulatesAndEndsWithFiveHundred) {
  NumberGame game;
  game.Script(kAllFives, Typed(5));
  game.ScriptRankingName();
  game.PlayFromLevel(10);

  const Log log = game.GameLog();
  // The tail holds the verdict pair, the congratulation pair, the finishing steps and the score
  // message, which is four entries plus the finishing steps plus one.
  const std::size_t shown = 5 + kFinishBeforeScore.size();
  ASSERT_GE(log.size(), shown);
  EXPECT_EQ(Log(log.end() - static_cast<std::ptrdiff_t>(shown), log.end()),
            Concat({{"wav correct", kRight, "wav congratulations", kAllPassed},
                    kFinishBeforeScore,
                    {ScoreMessage(500)}}));
  // A single seed shows that the game stops after level 10 instead of opening another puzzle.
  EXPECT_EQ(std::count(log.begin(), log.end(), "seed"), 1) << "there is no level 11";
  EXPECT_EQ(game.app.state.number.level, 0);
}

// The score is that of the last level solved, not a sum over the levels.
TEST(NumberPuzzle, ScoreIsFiveTimesTheSquareOfTheLastLevelSolved) {
  // Entry k is 5×k²; for example, 7 solved levels give 5×49=245.
  const int scores[] = {0, 5, 20, 45, 80, 125, 180, 245, 320, 405, 500};
  for (std::int32_t solved = 0; solved <= 10; ++solved) {
    SCOPED_TRACE(solved);
    NumberGame game;
    for (std::int32_t level = 1; level <= solved; ++level) game.Script(kAllFives, Typed(5));
    // The kAllFives answer is 5, so typing 4 fails the next level. After ten solved levels no
    // further box appears, which caps the box count at ten.
    if (solved < 10) game.Script(kAllFives, Typed(4));
    if (solved > 0) game.ScriptRankingName();
    game.Play();

    const Log log = game.GameLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "wav correct"), solved);
    EXPECT_EQ(std::count(log.begin(), log.end(), "input-integer 数字推测 []"),
              std::min(solved + 1, 10));
    EXPECT_EQ(log.back(), ScoreMessage(scores[solved]));
    EXPECT_EQ(game.app.state.score, 0) << "the completion clears the score";
  }
}

// The level and the score of a finished game are not carried into the next one.
TEST(NumberPuzzle, NextGameStartsAtLevelOneWithNothingScored) {
  NumberGame game;
  game.Script(kAllFives, Typed(5));
  game.Script(kAllFives, Typed(4));
  game.ScriptRankingName();
  game.Play();
  ASSERT_EQ(game.GameLog().back(), ScoreMessage(5));

  game.platform.ClearLog();
  game.Script(kAllFives, Typed(4));
  // StartGame on the same app must open at level 1 again and end with 0 after the immediate wrong
  // answer.
  StartGame(game.app);
  EXPECT_EQ(game.platform.messages.at(0), "数字推测开始！\r\n目前难度为1级。");
  EXPECT_EQ(game.GameLog().back(), ScoreMessage(0));
}

TEST(NumberPuzzle, CancelledBoxIsJudgedAsZero) {
  struct Case {
    Draws draws;
    Text shownTerms;
    std::string cue;
  };
  const Case cases[] = {
      {{5, 20, 1}, "0，0，0，0，", "correct"},  // slope 0 and offset 0: the answer is 0
      {{8, 27, 2}, "13，16，19，22，", "wrong"},
  };
  // A cancel acts like typing 0: it is right where the answer is 0 and wrong against 25 at level
  // 1. The following non-numeric box ends the game.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cue);
    NumberGame game;
    game.Script(c.draws, kCancelled);
    game.Script(kAllFives, kNotANumber);
    game.ScriptRankingName();
    game.Play();
    EXPECT_EQ(game.platform.inputPrompts.at(0), Prompt(c.shownTerms));
    EXPECT_EQ(game.platform.Cues().at(0), c.cue);
  }
}

TEST(NumberPuzzle, TextThatIsNoNumberIsWrongEvenWhenTheAnswerIsZero) {
  NumberGame game;
  // Draws 5, 20, 1 make every term and the answer 0. Text that is no number still plays the wrong
  // cue, unlike a cancel.
  game.Script({5, 20, 1}, kNotANumber);
  game.Play();

  const Log log = game.GameLog();
  EXPECT_EQ(game.platform.Entries("wav"), (Log{"wrong"}));
  EXPECT_EQ(log.back(), ScoreMessage(0));
}

TEST(NumberPuzzle, NegativeAnswerMustBeTypedWithItsSign) {
  struct Case {
    std::int32_t typed;
    std::string cue;
  };
  // Level 5 with draws 2, 30, 3 has the answer −137, so typing its magnitude alone is judged
  // wrong.
  for (const Case& c : {Case{137, "wrong"}, Case{-137, "correct"}}) {
    SCOPED_TRACE(c.typed);
    NumberGame game;
    game.Script({2, 30, 3}, Typed(c.typed));
    game.Script(kAllFives, kNotANumber);
    game.ScriptRankingName();
    game.PlayFromLevel(5);
    EXPECT_EQ(game.platform.Cues().at(0), c.cue);
  }
}

}  // namespace
}  // namespace quenbo
