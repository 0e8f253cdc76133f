#include "session/window_events.h"

#include "ports/keys.h"
#include "session/game_call.h"
#include "session/game_table.h"
#include "session/menu_commands.h"
#include "session/pause.h"
#include "session/ranking_table.h"
#include "session/sound_practice.h"

namespace quenbo {

bool IsGameList(Control control) { return RowOfList(control) != nullptr; }

bool IsListBox(Control control) { return IsGameList(control) || control == Control::HintList; }

bool InputPassedOver(const App& app) { return app.waitsRunning > 0; }

void OnButtonClicked(App& app, Control button) {
  if (InputPassedOver(app)) return;
  switch (button) {
    case Control::StartButton:
      // The sound practice belongs to the selected game, which Start leaves.
      app.ui.SetEnabled(Control::SoundPracticeItem, false);
      StartGame(app);
      break;
    case Control::InstructionsButton: ShowInstructions(app); break;
    case Control::RankingButton: ShowRanking(app); break;
    default: break;
  }
}

bool OnListKey(App& app, Control list, std::int32_t keyCode, std::int32_t modifierState) {
  if (InputPassedOver(app)) return true;
  // Toolkits report Ctrl as held while Ctrl itself goes down; the games want Ctrl pressed on
  // its own as a key with no modifier.
  if (keyCode == kKeyControl) modifierState &= ~kCtrlHeld;
  if (app.state.practising) return OnPracticeKey(app, keyCode, modifierState);
  const GameRow* row = RowOfList(list);
  // Out of the practice the hint only tells: its keys are the window's.
  if (row == nullptr || keyCode == kKeyEscape) return false;
  if (keyCode == kKeyP && modifierState == 0) {
    PauseGame(app);
    return true;
  }
  CallGame(app, [&](GameContext& game) { row->onKey(game, app.state, keyCode, modifierState); });
  return true;
}

void OnListLineChosen(App& app, std::int32_t line) {
  // The games never read the selection: only the practice list answers a move.
  if (app.state.practising && !InputPassedOver(app)) OnPracticeLineChosen(app, line);
}

void OnTimerTick(App& app, Timer timer) {
  const GameRow* row = RowOfTimer(timer);
  if (row == nullptr) return;
  CallGame(app, [&](GameContext& game) { row->onTimer(game, app.state, timer); });
}

}  // namespace quenbo
