/*
 * Plays the swap game. StartSwapRound drops the coin under the middle bowl and plays a run of
 * exchanges, tracking the coin with CoinAfterExchange. It keeps the final bowl in state.answer and
 * opens the answer list. An arrow key then reaches CheckSwapAnswer; a right answer below the last
 * level starts the next round, so rounds chain through the key handler until a wrong answer or the
 * last level ends the game.
 */
#include "games/swap/swap_game.h"

#include <string>

#include "games/last_level.h"
#include "model/bowl_exchange.h"
#include "ports/keys.h"

namespace quenbo {

namespace {

constexpr int kCoinRevealDelayMs = 1000;

// Numbered("hwcwcoin", 2) gives "hwcwcoin2".
Text Numbered(const char* cue, std::int32_t number) { return cue + std::to_string(number); }

// The one line a screen reader announces when the answer is due.
void AnnounceAnswerPrompt(Ui& ui) {
  ui.ClearList(Control::SwapList);
  ui.AddListItem(Control::SwapList, "请选择硬币的位置：左光标，左方；右光标，右方；下光标，中间");
  ui.SetEnabled(Control::SwapList, true);
  ui.SelectListItem(Control::SwapList, 0);
  ui.SetFocus(Control::SwapList);
}

void Answer(GameContext& context, SwapState& state, std::int32_t choice) {
  if (CheckSwapAnswer(context, state, choice)) StartSwapRound(context, state);
}

}  // namespace

void ResetSwapPlay(SwapState& state) {
  state.level = 0;
  // An ended game handed its points to the completion with its end.
  state.score = 0;
}

void StartSwapRound(GameContext& context, SwapState& state) {
  context.random.SeedFromClock();
  context.PlayCue("play");
  state.level += 1;
  context.ui.ShowMessage("换位猜物，准备开始！\r\n当前难度：" + std::to_string(state.level) + "级！");
  context.PlayCue(Numbered("hwcwcoin", kMiddleBowl));
  // No answer can be given while the coin moves.
  context.ui.SetEnabled(Control::SwapList, false);
  // The pause shortens with level: 1000 ms at level 1, 550 ms at level 10.
  context.clock.Delay(500 + 500 / state.level);

  // Level 1 plays 11 to 13 exchanges; level 10 plays 20 to 40.
  const std::int32_t exchanges = context.random.Draw(state.level + 10, 3 * state.level + 10);
  BowlPosition coin = kMiddleBowl;
  for (std::int32_t exchange = 0; exchange < exchanges; ++exchange) {
    const auto kind = static_cast<ExchangeKind>(context.random.Draw(kLeftExchange, kRightExchange));
    context.PlayCue(Numbered("hwcwchange", kind));
    coin = CoinAfterExchange(coin, kind);
    // 920 ms between exchanges at level 1, 200 ms at level 10.
    context.clock.Delay(1000 - 80 * state.level);
  }
  state.answer = coin;
  AnnounceAnswerPrompt(context.ui);
}

void OnSwapKey(GameContext& context, SwapState& state, std::int32_t keyCode,
               std::int32_t modifierState) {
  // Any held modifier drops the key.
  if (modifierState != 0) return;
  switch (keyCode) {
    case kKeyLeft: Answer(context, state, kLeftBowl); break;
    case kKeyRight: Answer(context, state, kRightBowl); break;
    case kKeyDown: Answer(context, state, kMiddleBowl); break;
    default: break;
  }
}

bool CheckSwapAnswer(GameContext& context, SwapState& state, std::int32_t choice) {
  context.PlayCue(Numbered("hwcwanswer", choice));
  // The choice must be heard before the coin is.
  context.clock.Delay(kCoinRevealDelayMs);
  context.PlayCue(Numbered("hwcwcoin", state.answer));
  if (choice != state.answer) {
    context.PlayCue("wrong");
    context.ui.ShowMessage("对不起，你答错了……\r\n祝你下次成功！");
    context.ReportEnd(state.score);
    return false;
  }
  context.PlayCue("correct");
  context.ui.ShowMessage("回答正确，真有你的！\r\n再接再厉！");
  // Level squared times ten: level 3 adds 90 points, level 10 adds 1000.
  state.score += state.level * state.level * 10;
  if (state.level < kLastLevel) return true;
  FinishAfterLastLevel(context, state.score);
  return false;
}

}  // namespace quenbo
