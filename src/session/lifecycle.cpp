#include "session/lifecycle.h"

#include "model/catalogue.h"
#include "session/game_table.h"
#include "session/menu_commands.h"
#include "session/ranking_table.h"
#include "session/settings_file.h"
#include "session/sounds.h"
#include "session/volume.h"

namespace quenbo {

void OnWindowCreated(App& app) {
  AppState& state = app.state;
  // The player's volumes hold from the first sound on.
  LoadSettings(app);
  ApplyVolume(app);
  state.appName = "Quenbo";
  state.appVersion = "(1.1)";
  InitCatalogue(state.games);
  LoadRankings(app);
  DisableGameControls(app);
  app.ui.SetEnabled(Control::FileMenu, true);
  // The idle window's practice asks for the game first.
  app.ui.SetEnabled(Control::SoundPracticeItem, true);
  PlayMusic(app, "begin");
  app.ui.SetTitle(state.appName + state.appVersion);
  ResetPlayState(state);
  app.ui.SetFocus(Control::StartButton);
  ShowIdleHint(app);
}

void ShowIdleHint(App& app) {
  app.ui.ClearList(Control::HintList);
  app.ui.AddListItem(Control::HintList, "选择游戏请按Alt+F，帮助请按Alt+H。");
  app.ui.SelectListItem(Control::HintList, 0);
  app.ui.SetEnabled(Control::HintList, true);
  app.ui.SetFocus(Control::HintList);
}

void OnWindowShown(App& app) {
  TellRankingNotices(app);
  // A device that opens at once is known to be missing here; one opened later is told of
  // when it fails.
  TellIfSoundDeviceMissing(app);
}

void OnWindowDestroyed(App& app) { SaveRankingsAtClose(app); }

void RequestClose(App& app) {
  app.closing = true;
  // The game is over once its place is earned: the place is the player's, named or not.
  KeepPlaceAwaitingName(app);
}

bool IsClosing(const App& app) { return app.closing; }

void OnSessionEnding(App& app) {
  RequestClose(app);
  SaveRankingsAtClose(app);
}

void ResetPlayState(AppState& state) {
  for (const GameRow& row : GameTable()) {
    if (row.resetPlay != nullptr) row.resetPlay(state);
  }
}

}  // namespace quenbo
