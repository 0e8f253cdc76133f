#pragma once

#include "session/app.h"
#include "session/front_end.h"

namespace quenbo {

// The window's life (created, shown, destroyed, the session's end) is in the session's face
// (front_end.h).

// The idle window's one line of what to do next, focused so that a screen reader reads it.
void ShowIdleHint(App& app);
// The play counters and running scores of a fresh game.
void ResetPlayState(AppState& state);

// The player, the system or a signal asked the window to close. A box or a wait that is open
// must be ended by the front end: the running game is then abandoned (GameAbandoned unwinds
// it, its score never entered) and opens no other box; the front end closes the window once
// the core has returned.
void RequestClose(App& app);

}  // namespace quenbo
