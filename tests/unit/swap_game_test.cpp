/*
 * Tests the swap game, in which exchanges move a coin between three bowls and the player names its
 * final bowl. CoinAfterExchange is checked on its own; the other tests drive StartSwapRound and
 * OnSwapKey through the SwapGame fixture. The fixture scripts each round's draws (the exchange
 * count, then each exchange's kind) and the ranking name, then compares the platform's log. A
 * right answer adds level squared times ten and starts the next level; a wrong one, or passing
 * level 10, finishes the game through the completion.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/swap/swap_game.h"
#include "model/bowl_exchange.h"
#include "ports/keys.h"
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
using Kinds = std::vector<std::int32_t>;

const Text kPromptLine = "请选择硬币的位置：左光标，左方；右光标，右方；下光标，中间";
const Log kAnswerDue = {"clear SwapList", "add SwapList " + kPromptLine, "enable SwapList",
                        "select SwapList 0", "focus SwapList"};
const std::string kRight = "message 回答正确，真有你的！\r\n再接再厉！";
const std::string kWrong = "message 对不起，你答错了……\r\n祝你下次成功！";
const std::string kAllPassed =
    "message 祝贺你，你通过了所有关卡！\r\n只有笑到最后的，才是笑得最开心的！";
constexpr int kNoModifier = 0;

// Kinds for a round that leaves the coin on the left: one exchange with the left bowl, then
// only exchanges on the other side.
Kinds CoinEndsLeft(std::int32_t exchanges) {
  // Needs at least one exchange, as the first entry is overwritten: a left exchange moves the coin
  // from the middle to the left, and right exchanges never touch the left bowl.
  Kinds kinds(static_cast<std::size_t>(exchanges), kRightExchange);
  kinds.front() = kLeftExchange;
  return kinds;
}

// A program with the swap game selected and a clean log.
struct SwapGame : FakeApp {
  SwapGame() {
    OnWindowCreated(app);
    OnMenuCommand(app, MenuCommand::SwapItem);
    platform.ClearLog();
  }

  // One round's draws: the number of exchanges, then the kind of each.
  void ScriptRound(const Kinds& kinds) {
    // Queued in the order the round draws them: the count first, then one kind per exchange.
    platform.draws.push_back(static_cast<std::int32_t>(kinds.size()));
    platform.draws.insert(platform.draws.end(), kinds.begin(), kinds.end());
  }
  // A score above 0 earns a place on the empty list, which asks for a name.
  void ScriptRankingName() { platform.inputs.push_back({InputResult::Confirmed, "tester", 0}); }

  void StartRound() { testing::InSession(app, StartSwapRound, app.state.swap); }
  void PlayRoundAtLevel(std::int32_t level, const Kinds& kinds) {
    ScriptRound(kinds);
    // StartRound raises the level by one, so the level below is stored first.
    app.state.swap.level = level - 1;
    StartRound();
  }
  void Press(std::int32_t keyCode, std::int32_t modifierState) {
    testing::InSession(app, OnSwapKey, app.state.swap, keyCode, modifierState);
  }

  // What the game did, through the score message of the completion.
  Log GameLog() const { return platform.LogThrough(testing::kScoreMessagePrefix); }
};

TEST(SwapExchange, CoinMovesOnlyWhenItsBowlTakesPart) {
  struct Transition {
    BowlPosition before;
    ExchangeKind kind;
    BowlPosition after;
  };
  // A left exchange swaps the left and middle bowls and a right one swaps the right and middle
  // bowls; a coin under the third bowl stays where it is.
  const Transition table[] = {
      {kMiddleBowl, kLeftExchange, kLeftBowl}, {kMiddleBowl, kRightExchange, kRightBowl},
      {kLeftBowl, kLeftExchange, kMiddleBowl}, {kLeftBowl, kRightExchange, kLeftBowl},
      {kRightBowl, kLeftExchange, kRightBowl}, {kRightBowl, kRightExchange, kMiddleBowl},
  };
  for (const Transition& t : table) {
    EXPECT_EQ(CoinAfterExchange(t.before, t.kind), t.after) << t.before << " after " << t.kind;
  }
}

TEST(SwapExchange, ExampleSequenceWalksTheCoinBackToTheMiddle) {
  const ExchangeKind kinds[] = {kLeftExchange, kRightExchange, kRightExchange,
                                kLeftExchange, kRightExchange, kRightExchange};
  const BowlPosition expected[] = {kLeftBowl,   kLeftBowl,  kLeftBowl,
                                   kMiddleBowl, kRightBowl, kMiddleBowl};
  BowlPosition coin = kMiddleBowl;
  for (int step = 0; step < 6; ++step) {
    coin = CoinAfterExchange(coin, kinds[step]);
    EXPECT_EQ(coin, expected[step]) << "after exchange " << step + 1;
  }
}

TEST(SwapGame, FirstRoundPlaysTheExchangesThenAnnouncesThePrompt) {
  SwapGame game;
  // The example sequence, then 3, 3, 2, 2, 2: middle, right, middle, left, middle, left.
  game.ScriptRound({2, 3, 3, 2, 3, 3, 3, 3, 2, 2, 2});
  game.StartRound();

  // The coin is first shown in the middle, the list is disabled and 1000 ms pass before the count
  // is drawn; then each exchange logs its kind draw, its sound and a 920 ms wait.
  Log expected = {
      "seed",          "wav play",         "message 换位猜物，准备开始！\r\n当前难度：1级！",
      "wav hwcwcoin1", "disable SwapList", "delay 1000",
      "draw 11..13"};
  for (const char* kind : {"2", "3", "3", "2", "3", "3", "3", "3", "2", "2", "2"}) {
    expected.insert(expected.end(),
                    {"draw 2..3", std::string("wav hwcwchange") + kind, "delay 920"});
  }
  EXPECT_EQ(game.platform.log, Concat({expected, kAnswerDue}));
  EXPECT_EQ(game.app.state.swap.answer, kLeftBowl);
  EXPECT_EQ(game.app.state.swap.level, 1);
  EXPECT_EQ(game.platform.focus, Control::SwapList);
}

TEST(SwapGame, ExampleSequenceEndsInTheMiddleAndDownIsRight) {
  SwapGame game;
  // Twelve exchanges: the example sequence twice.
  game.PlayRoundAtLevel(1, {2, 3, 3, 2, 3, 3, 2, 3, 3, 2, 3, 3});
  // The example sequence ends in the middle, so running it twice does too.
  ASSERT_EQ(game.app.state.swap.answer, kMiddleBowl);

  game.platform.ClearLog();
  game.ScriptRound(CoinEndsLeft(12));  // level 2 follows a right answer
  game.Press(kKeyDown, kNoModifier);

  const Log& log = game.platform.log;
  ASSERT_GE(log.size(), 8u);
  // The answer sound, a 1000 ms wait, the coin revealed in the middle, the right-answer cue and
  // message, and then the next round begins at once.
  EXPECT_EQ(Log(log.begin(), log.begin() + 8),
            (Log{"wav hwcwanswer1", "delay 1000", "wav hwcwcoin1", "wav correct", kRight, "seed",
                 "wav play", "message 换位猜物，准备开始！\r\n当前难度：2级！"}));
  // Level 1 is worth 1 × 1 × 10 = 10.
  EXPECT_EQ(game.app.state.swap.score, 10);
  EXPECT_EQ(game.app.state.swap.level, 2);
}

TEST(SwapGame, WaitsAndExchangeCountFollowTheLevel) {
  struct Row {
    std::int32_t level;
    std::string firstWait;
    std::string exchangeRange;
    std::string waitAfterExchange;
  };
  // The first wait is 500 + 500 / level with the fraction dropped (666 at level 3); the count is
  // drawn from level + 10 to 3 × level + 10; each exchange then waits 1000 − 80 × level ms, 200 at
  // level 10.
  const Row table[] = {
      {1, "1000", "11..13", "920"}, {2, "750", "12..16", "840"}, {3, "666", "13..19", "760"},
      {4, "625", "14..22", "680"},  {5, "600", "15..25", "600"}, {6, "583", "16..28", "520"},
      {7, "571", "17..31", "440"},  {8, "562", "18..34", "360"}, {9, "555", "19..37", "280"},
      {10, "550", "20..40", "200"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.level);
    SwapGame game;
    // The lowest count the level's range allows.
    const std::int32_t fewest = row.level + 10;
    game.PlayRoundAtLevel(row.level, CoinEndsLeft(fewest));

    Log waits(static_cast<std::size_t>(fewest), row.waitAfterExchange);
    waits.insert(waits.begin(), row.firstWait);
    EXPECT_EQ(game.platform.Entries("delay"), waits);
    EXPECT_EQ(game.platform.Entries("draw").front(), row.exchangeRange);
    EXPECT_EQ(game.platform.messages.at(0),
              "换位猜物，准备开始！\r\n当前难度：" + std::to_string(row.level) + "级！");
  }
}

// Every round leaves the coin on the left and every answer is Left.
TEST(SwapGame, RightAnswersAddTheLevelSquaredTimesTenUpTo3850) {
  // Running totals after levels 1 to 9: each adds level² × 10, so level 4 adds 160 to 140 for 300,
  // and all ten give 10 × 385 = 3850.
  const std::int32_t totals[] = {10, 50, 140, 300, 550, 910, 1400, 2040, 2850};
  SwapGame game;
  game.PlayRoundAtLevel(1, CoinEndsLeft(11));
  for (std::int32_t level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    ASSERT_EQ(game.app.state.swap.level, level);
    ASSERT_EQ(game.app.state.swap.answer, kLeftBowl);
    if (level < 10) {
      // The next round runs at level + 1, whose fewest exchanges are level + 11.
      game.ScriptRound(CoinEndsLeft(level + 11));
    } else {
      // There is no eleventh round; the 3850 points earn a ranking place, which asks for a name.
      game.ScriptRankingName();
    }
    game.platform.ClearLog();
    game.Press(kKeyLeft, kNoModifier);
    if (level < 10) {
      EXPECT_EQ(game.app.state.swap.score, totals[level - 1]);
    }
  }

  // Left plays answer sound 2 and reveals coin 2, the left bowl.
  EXPECT_EQ(game.GameLog(), Concat({{"wav hwcwanswer2", "delay 1000", "wav hwcwcoin2",
                                     "wav correct", kRight, "wav congratulations", kAllPassed},
                                    kFinishBeforeScore,
                                    {ScoreMessage(3850)}}));
  EXPECT_EQ(game.app.state.swap.level, 0);
  EXPECT_EQ(game.app.state.score, 0) << "the completion clears the score";
}

TEST(SwapGame, WrongAnswerRevealsTheCoinAndEndsTheGame) {
  SwapGame game;
  game.PlayRoundAtLevel(1, CoinEndsLeft(11));
  game.platform.ClearLog();
  // The coin is on the left, so Right is wrong; the reveal still shows the coin's own bowl.
  game.Press(kKeyRight, kNoModifier);

  EXPECT_EQ(game.GameLog(),
            Concat({{"wav hwcwanswer3", "delay 1000", "wav hwcwcoin2", "wav wrong", kWrong},
                    kFinishBeforeScore,
                    {ScoreMessage(0)}}));
  EXPECT_FALSE(game.platform.enabled[Control::SwapList]);
  EXPECT_EQ(game.app.state.swap.level, 0);
}

TEST(SwapGame, WrongAnswerAfterTwoRightOnesKeepsTheirPoints) {
  SwapGame game;
  game.PlayRoundAtLevel(1, CoinEndsLeft(11));
  game.ScriptRound(CoinEndsLeft(12));
  game.Press(kKeyLeft, kNoModifier);
  game.ScriptRound(CoinEndsLeft(13));
  game.Press(kKeyLeft, kNoModifier);
  game.ScriptRankingName();
  game.platform.ClearLog();
  game.Press(kKeyDown, kNoModifier);

  // The third answer is wrong, but the 10 + 40 earned at levels 1 and 2 are kept.
  EXPECT_EQ(game.GameLog().back(), ScoreMessage(50));
}

// The level and the score of a finished game are not carried into the next one.
TEST(SwapGame, NextGameStartsAtLevelOneWithNothingScored) {
  SwapGame game;
  game.PlayRoundAtLevel(1, CoinEndsLeft(11));
  game.ScriptRound(CoinEndsLeft(12));
  game.Press(kKeyLeft, kNoModifier);
  game.ScriptRankingName();
  game.Press(kKeyDown, kNoModifier);
  // One right answer: 10 points.
  ASSERT_EQ(game.GameLog().back(), ScoreMessage(10));

  game.platform.ClearLog();
  game.ScriptRound(CoinEndsLeft(11));
  // A new game begins at level 1, and a wrong answer then scores 0, so nothing of the earlier 10
  // remains.
  StartGame(game.app);
  EXPECT_EQ(game.platform.messages.at(0), "换位猜物，准备开始！\r\n当前难度：1级！");
  game.Press(kKeyRight, kNoModifier);
  EXPECT_EQ(game.GameLog().back(), ScoreMessage(0));
}

TEST(SwapGame, OtherKeysAndModifiedArrowsAreIgnored) {
  struct Key {
    std::int32_t code;
    std::int32_t modifiers;
  };
  // Only plain Left, Right and Down answer; with the modifier values 1, 2 and 4 the arrows are
  // ignored.
  const Key ignored[] = {{kKeyUp, kNoModifier},
                         {kKeyReturn, kNoModifier},
                         {kKeySpace, kNoModifier},
                         {kKeyControl, kNoModifier},
                         {kKeyLeft, 1},
                         {kKeyRight, 2},
                         {kKeyDown, 4}};
  SwapGame game;
  game.PlayRoundAtLevel(1, CoinEndsLeft(11));
  game.platform.ClearLog();
  for (const Key& key : ignored) game.Press(key.code, key.modifiers);

  EXPECT_TRUE(game.platform.log.empty());
  // The prompt stays as the list's only line.
  EXPECT_EQ(game.platform.listItems[Control::SwapList], (Log{kPromptLine}));
  EXPECT_EQ(game.app.state.swap.level, 1);

  // The game still waits for its answer.
  game.ScriptRound(CoinEndsLeft(12));
  // A plain Left afterwards still answers the level-1 round.
  game.Press(kKeyLeft, kNoModifier);
  EXPECT_EQ(game.app.state.swap.score, 10);
}

}  // namespace
}  // namespace quenbo
