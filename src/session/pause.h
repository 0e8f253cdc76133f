#pragma once

#include "model/text.h"
#include "session/app.h"

namespace quenbo {

// A box of the program's own shown over a running game that can stand still (its row says how):
// the game is paused and its music held while the box is open, and it goes on exactly where it
// stood once the box is dismissed. Over anything else it is a plain box. The box is not
// remembered as the last message.
void ShowWithGameHeld(App& app, const Text& message);

// Pause, or P on a game's list: a running game that can stand still waits under a box until
// the player dismisses it. The other games wait in boxes of their own and the key does nothing.
void PauseGame(App& app);

}  // namespace quenbo
