/*
 * Brings the main window through its life: on creation it names the program, fills the catalogue,
 * loads rankings, leaves only the file menu enabled, starts the "begin" music, sets the title,
 * resets play state and focuses the start button; showing reports ranking notices, and destruction
 * or session end saves rankings.
 */
#include "app/lifecycle.h"

#include "app/main_window.h"
#include "audio/sounds.h"
#include "catalog/catalogue.h"
#include "rankings/ranking_persistence.h"

namespace quenbo {

void OnWindowCreated(App& app) {
  AppState& state = app.state;
  state.appName = "Quenbo";
  state.appVersion = "(1.1)";
  InitCatalogue(state.games);
  LoadRankings(app);
  DisableGameControls(app);
  app.ui.SetEnabled(Control::FileMenu, true);
  PlayMusic(app, "begin");
  app.ui.SetTitle(state.appName + state.appVersion);
  ResetPlayState(state);
  app.ui.SetFocus(Control::StartButton);
}

void OnWindowShown(App& app) { TellRankingNotices(app); }

void OnWindowDestroyed(App& app) { SaveRankings(app); }

void RequestClose(App& app) { app.closing = true; }

// Marks the program as closing, then saves the rankings at once rather than waiting for the window
// to be destroyed.
void OnSessionEnding(App& app) {
  RequestClose(app);
  SaveRankings(app);
}

void ResetPlayState(AppState& state) {
  state.level = 0;
  state.hits = 0;
  state.shotsFired = 0;
  state.ticks = 0;
  state.bullets = 30;
  state.busy = false;
  state.aim = 3;
}

}  // namespace quenbo
