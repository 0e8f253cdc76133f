#include "session/completion.h"

#include <string>

#include "session/lifecycle.h"
#include "session/menu_commands.h"
#include "session/ranking_table.h"
#include "session/sounds.h"

namespace quenbo {

void FinishGame(App& app) {
  AppState& state = app.state;
  state.windowState = WindowState::Idle;
  DisableGameControls(app);
  app.ui.SetEnabled(Control::FileMenu, true);
  app.ui.SetEnabled(Control::SoundPracticeItem, true);
  app.ui.SetTitle(state.appName + state.appVersion);
  PlayMusic(app, "begin");
  ResetPlayState(state);
  // Heard now, and again whenever the window is back from the boxes below.
  ShowIdleHint(app);
  ClaimEarnedPlace(app);
  app.ui.ShowMessage("本轮得分" + std::to_string(state.score) + "\r\n！");
  EnterRanking(app);
  state.score = 0;
}

}  // namespace quenbo
