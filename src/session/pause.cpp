#include "session/pause.h"

#include "session/game_call.h"
#include "session/game_table.h"

namespace quenbo {

namespace {

// The row of the running game if it can stand still.
const GameRow* PausableRunningGame(const App& app) {
  if (app.state.windowState != WindowState::GameRunning) return nullptr;
  const GameRow* row = RowOfGame(app.state.currentGame);
  return row != nullptr && row->pause != nullptr ? row : nullptr;
}

}  // namespace

void ShowWithGameHeld(App& app, const Text& message) {
  const GameRow* row = PausableRunningGame(app);
  const bool holdMusic = row != nullptr && app.state.musicPlaying;
  if (row != nullptr) CallGame(app, [&](GameContext& game) { row->pause(game, app.state); });
  if (holdMusic) app.audio.PauseMp3Looping();
  // A close while the box is open gives the game up where it stands, as under any box.
  const std::optional<Text> lastMessage = app.state.lastMessage;
  app.ui.ShowMessage(message);
  app.state.lastMessage = lastMessage;
  if (holdMusic) app.audio.ResumeMp3Looping();
  if (row != nullptr) CallGame(app, [&](GameContext& game) { row->resume(game, app.state); });
}

void PauseGame(App& app) {
  if (PausableRunningGame(app) == nullptr) return;
  ShowWithGameHeld(app, "游戏已暂停，按回车键继续。");
}

}  // namespace quenbo
