/*
 * Runs the number puzzle level by level. Each level shows four terms of a randomly drawn
 * SequenceLaw and asks for the fifth. A right answer sets the score to five times the level
 * squared and moves on below level 10. A wrong answer, a non-number or passing level 10 reports
 * the end.
 */
#include "games/number/number_puzzle.h"

#include <string>

#include "games/last_level.h"
#include "model/sequence_law.h"

namespace quenbo {

namespace {

const Text kTitle = "数字推测";
const Text kTermSeparator = "，";

}  // namespace

void ResetNumberPlay(NumberState& state) {
  // Level 0 makes the first increment in StartNumberPuzzle start the game at level 1.
  state.level = 0;
  // An ended game handed its points to the completion with its end.
  state.score = 0;
}

void PlayNumberGame(GameContext& context, NumberState& state) {
  // The loop stops when CheckNumberAnswer returns false, which happens only after it has reported
  // the end.
  for (bool nextLevel = true; nextLevel;) {
    const std::optional<std::int32_t> playerNumber = StartNumberPuzzle(context, state);
    nextLevel = CheckNumberAnswer(context, state, playerNumber);
  }
}

std::optional<std::int32_t> StartNumberPuzzle(GameContext& context, NumberState& state) {
  context.random.SeedFromClock();
  state.level += 1;
  context.ui.ShowMessage("数字推测开始！\r\n目前难度为" + std::to_string(state.level) + "级。");

  SequenceLaw law;
  law.level = state.level;
  // At level 3, the slope draw is 1..11, giving -4..6. The offset draw is 1..46, giving -19..26.
  // The start is drawn from 1..6.
  law.slope = context.random.Draw(1, state.level / 2 + 10) - 5;
  law.offset = context.random.Draw(1, 2 * state.level + 40) - 20;
  const std::int32_t start = context.random.Draw(1, state.level / 2 + 5);

  Text shownTerms;
  // The four terms run from start to start+3, each followed by the separator, so the shown text
  // ends with one too.
  for (std::int32_t index = start; index < start + 4; ++index) {
    shownTerms += std::to_string(law.TermAt(index)) + kTermSeparator;
  }
  // The term at start+4 is the answer, narrowed to 32 bits.
  state.answer = static_cast<std::int32_t>(law.TermAt(start + 4));

  // A cancelled box leaves the 0 the number held before it opened.
  std::int32_t playerNumber = 0;
  const InputResult result =
      context.ui.InputInteger("本轮的四个数字分别为：\r\n" + shownTerms +
                                  "\r\n请根据这四个数字的变化规律推测并输入第五个数字的值。",
                              kTitle, "", playerNumber);
  // Every other result, cancel included, returns playerNumber as it stands.
  if (result == InputResult::NotANumber) return std::nullopt;
  return playerNumber;
}

bool CheckNumberAnswer(GameContext& context, NumberState& state,
                       std::optional<std::int32_t> playerNumber) {
  // An empty optional never equals the answer, so a non-number counts as wrong.
  if (playerNumber != state.answer) {
    context.PlayCue("wrong");
    context.ui.ShowMessage("答案错误，非常抱歉！\r\n祝你下次成功！");
    context.ReportEnd(state.score);
    return false;
  }
  // The score is replaced, not added to. Solving level 4 sets 80, and level 10 sets 500.
  state.score = 5 * state.level * state.level;
  context.PlayCue("correct");
  context.ui.ShowMessage("答案正确，你真有才！再接再厉！");
  // Levels 1 to 9 go on to the next puzzle, and level 10 finishes the game.
  if (state.level < kLastLevel) return true;
  FinishAfterLastLevel(context, state.score);
  return false;
}

}  // namespace quenbo
