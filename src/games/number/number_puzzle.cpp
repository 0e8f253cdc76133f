#include "games/number/number_puzzle.h"

#include <string>

#include "app/completion.h"
#include "audio/sounds.h"
#include "games/last_level.h"
#include "model/sequence_law.h"

namespace quenbo {

namespace {

const Text kTitle = "数字推测";
const Text kTermSeparator = "，";

}  // namespace

void StartNumberPuzzle(App& app) {
  AppState& state = app.state;
  app.random.SeedFromClock();
  state.level += 1;
  app.ui.ShowMessage("数字推测开始！\r\n目前难度为" + std::to_string(state.level) + "级。");

  SequenceLaw law;
  law.level = state.level;
  law.slope = app.random.Draw(1, state.level / 2 + 10) - 5;
  law.offset = app.random.Draw(1, 2 * state.level + 40) - 20;
  const std::int32_t start = app.random.Draw(1, state.level / 2 + 5);

  Text shownTerms;
  for (std::int32_t index = start; index < start + 4; ++index) {
    shownTerms += std::to_string(law.TermAt(index)) + kTermSeparator;
  }
  state.answer = static_cast<std::int32_t>(law.TermAt(start + 4));

  // A cancelled box leaves the 0 the number held before it opened.
  std::int32_t playerNumber = 0;
  const InputResult result =
      app.ui.InputInteger("本轮的四个数字分别为：\r\n" + shownTerms +
                              "\r\n请根据这四个数字的变化规律推测并输入第五个数字的值。",
                          kTitle, "", playerNumber);
  if (result == InputResult::NotANumber) {
    CheckNumberAnswer(app, std::nullopt);
  } else {
    CheckNumberAnswer(app, playerNumber);
  }
}

void CheckNumberAnswer(App& app, std::optional<std::int32_t> playerNumber) {
  AppState& state = app.state;
  if (playerNumber != state.answer) {
    PlayCue(app, "wrong");
    app.ui.ShowMessage("答案错误，非常抱歉！\r\n祝你下次成功！");
    FinishGame(app);
    return;
  }
  state.score = 5 * state.level * state.level;
  PlayCue(app, "correct");
  app.ui.ShowMessage("答案正确，你真有才！再接再厉！");
  if (state.level < kLastLevel) {
    StartNumberPuzzle(app);
    return;
  }
  FinishAfterLastLevel(app);
}

}  // namespace quenbo
