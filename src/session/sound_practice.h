#pragma once

#include <cstdint>

#include "session/app.h"

namespace quenbo {

// Whether the game has a sound practice: the games with a list box to show it in.
bool HasSoundPractice(std::int32_t game);

// Help → 声音练习, while a game is selected: the game's list box lists its sounds, a heading
// first, and takes the focus. Moving through the lines plays each line's sound as the screen
// reader reads it.
void StartSoundPractice(App& app);
// The player moved to another line of the practice list (0 is the heading).
void OnPracticeLineChosen(App& app, std::int32_t line);
// A key on the practice list. Space plays the line's sound again; Return and Escape end the
// practice. False for the keys the list moves through its lines with, which it handles itself.
bool OnPracticeKey(App& app, std::int32_t keyCode, std::int32_t modifierState);
// Empties the list and brings the window back to the selected game, focus on Start.
void EndSoundPractice(App& app);

}  // namespace quenbo
