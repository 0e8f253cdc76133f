#include "games/swap/swap_game.h"

#include <string>

#include "app/completion.h"
#include "audio/sounds.h"
#include "games/last_level.h"
#include "model/bowl_exchange.h"
#include "platform/keys.h"

namespace quenbo {

namespace {

constexpr int kCoinRevealDelayMs = 1000;

Text Numbered(const char* cue, std::int32_t number) { return cue + std::to_string(number); }

// The one line a screen reader announces when the answer is due.
void AnnounceAnswerPrompt(App& app) {
  app.ui.ClearList(Control::SwapList);
  app.ui.AddListItem(Control::SwapList,
                     "请选择硬币的位置：左光标，左方；右光标，右方；下光标，中间");
  app.ui.SetEnabled(Control::SwapList, true);
  app.ui.SelectListItem(Control::SwapList, 0);
  app.ui.SetFocus(Control::SwapList);
}

}  // namespace

void StartSwapRound(App& app) {
  AppState& state = app.state;
  app.random.SeedFromClock();
  PlayCue(app, "play");
  state.level += 1;
  app.ui.ShowMessage("换位猜物，准备开始！\r\n当前难度：" + std::to_string(state.level) + "级！");
  PlayCue(app, Numbered("hwcwcoin", kMiddleBowl));
  // No answer can be given while the coin moves.
  app.ui.SetEnabled(Control::SwapList, false);
  app.clock.Delay(500 + 500 / state.level);

  const std::int32_t exchanges = app.random.Draw(state.level + 10, 3 * state.level + 10);
  BowlPosition coin = kMiddleBowl;
  for (std::int32_t exchange = 0; exchange < exchanges; ++exchange) {
    const auto kind = static_cast<ExchangeKind>(app.random.Draw(kLeftExchange, kRightExchange));
    PlayCue(app, Numbered("hwcwchange", kind));
    coin = CoinAfterExchange(coin, kind);
    app.clock.Delay(1000 - 80 * state.level);
  }
  state.answer = coin;
  AnnounceAnswerPrompt(app);
}

void OnSwapKey(App& app, std::int32_t keyCode, std::int32_t modifierState) {
  if (modifierState != 0) return;
  switch (keyCode) {
    case kKeyLeft: CheckSwapAnswer(app, kLeftBowl); break;
    case kKeyRight: CheckSwapAnswer(app, kRightBowl); break;
    case kKeyDown: CheckSwapAnswer(app, kMiddleBowl); break;
    default: break;
  }
}

void CheckSwapAnswer(App& app, std::int32_t choice) {
  AppState& state = app.state;
  PlayCue(app, Numbered("hwcwanswer", choice));
  // The choice must be heard before the coin is.
  app.clock.Delay(kCoinRevealDelayMs);
  PlayCue(app, Numbered("hwcwcoin", state.answer));
  if (choice != state.answer) {
    PlayCue(app, "wrong");
    app.ui.ShowMessage("对不起，你答错了……\r\n祝你下次成功！");
    FinishGame(app);
    return;
  }
  PlayCue(app, "correct");
  app.ui.ShowMessage("回答正确，真有你的！\r\n再接再厉！");
  state.score += state.level * state.level * 10;
  if (state.level < kLastLevel) {
    StartSwapRound(app);
    return;
  }
  FinishAfterLastLevel(app);
}

}  // namespace quenbo
