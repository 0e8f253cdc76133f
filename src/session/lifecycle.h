#pragma once

#include "session/app.h"

namespace quenbo {

// The main window has been created: brings it to its idle state.
void OnWindowCreated(App& app);
// The main window is on the screen: tells the player what the start found amiss.
void OnWindowShown(App& app);
// The main window is gone: keeps the rankings. A running game is abandoned.
void OnWindowDestroyed(App& app);
// The idle window's one line of what to do next, focused so that a screen reader reads it.
void ShowIdleHint(App& app);
// The play counters and running scores of a fresh game.
void ResetPlayState(AppState& state);

// The player, the system or a signal asked the window to close. A box or a wait that is open
// must be ended by the front end: the running game is then abandoned (GameAbandoned unwinds
// it, its score never entered) and opens no other box; the front end closes the window once
// the core has returned.
void RequestClose(App& app);
// The system is ending the session and may end the program at any moment after this returns:
// the rankings are kept now, and the running game is abandoned as for a close.
void OnSessionEnding(App& app);

}  // namespace quenbo
