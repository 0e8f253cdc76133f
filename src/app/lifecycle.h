#pragma once

#include "app/app.h"

namespace quenbo {

// The main window has been created: brings it to its idle state.
void OnWindowCreated(App& app);
// The main window is gone: keeps the rankings. A running game is abandoned.
void OnWindowDestroyed(App& app);
// The play counters and running scores of a fresh game.
void ResetPlayState(AppState& state);

}  // namespace quenbo
