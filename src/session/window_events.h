#pragma once

#include <cstdint>

#include "session/app.h"

namespace quenbo {

// The window's raw events as every front end reports them: each goes to the one operation it
// stands for, so no front end decides which game a key or a tick belongs to. The player's
// input (buttons, keys, lines, menu commands) is passed over while a game waits: the game
// goes on where it stood, as if the key had not been pressed.

bool IsGameList(Control control);
// The game lists and the idle window's hint.
bool IsListBox(Control control);
// Whether the player's input is passed over now.
bool InputPassedOver(const App& app);

void OnButtonClicked(App& app, Control button);
// A key-down in a game list box: a virtual-key code and the Shift, Ctrl and Alt keys held. It
// goes to the sound practice while one runs, else to the list's game. False when the window
// should act on the key itself: moving through the practice lines, or Escape (the music
// switch's shortcut) when no practice runs.
bool OnListKey(App& app, Control list, std::int32_t keyCode, std::int32_t modifierState);
// The player put the selection of a list box on another line, by moving or clicking.
void OnListLineChosen(App& app, std::int32_t line);
void OnTimerTick(App& app, Timer timer);

}  // namespace quenbo
