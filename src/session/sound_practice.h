#pragma once

#include <cstdint>

#include "session/app.h"

namespace quenbo {

// Whether the game has a sound practice (its row lists sounds).
bool HasSoundPractice(std::int32_t game);

// Help → 声音练习. While a game is selected: the game's list box (the hint's, for a game
// played in boxes alone) lists its sounds, a heading first, and takes the focus. Moving
// through the lines plays each line's sound as the screen reader reads it. In the idle window
// the hint's list box first lists the games: Return on one lists its sounds there.
void StartSoundPractice(App& app);
// The player moved to another line of the practice list (0 is the heading).
void OnPracticeLineChosen(App& app, std::int32_t line);
// A key on the practice list. Space plays the line's sound again; Return on a game's line
// lists its sounds; Return on a sound's line and Escape end the practice. False for the keys the list moves through its lines with, which it handles itself.
bool OnPracticeKey(App& app, std::int32_t keyCode, std::int32_t modifierState);
// Empties the list and brings the window back to the selected game, focus on Start, or to the
// idle window's hint.
void EndSoundPractice(App& app);

}  // namespace quenbo
