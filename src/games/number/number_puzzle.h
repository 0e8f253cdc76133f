#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "games/game_context.h"
#include "games/number/number_state.h"
#include "model/practice_sounds.h"

namespace quenbo {

// A fresh game starts at the first level with no points.
void ResetNumberPlay(NumberState& state);

// Puzzle after puzzle from the next level on, until an answer is wrong or the last level is
// solved; then the game's end is reported.
void PlayNumberGame(GameContext& context, NumberState& state);

// Asks the next level's puzzle. Returns the player's number; no value when the typed text was
// no 32-bit integer.
std::optional<std::int32_t> StartNumberPuzzle(GameContext& context, NumberState& state);
// Judges the player's number (always wrong without one); true when the next level follows.
bool CheckNumberAnswer(GameContext& context, NumberState& state,
                       std::optional<std::int32_t> playerNumber);

// Every sound of the game, as the sound practice lists them.
std::vector<PracticeSound> NumberPracticeSounds();

}  // namespace quenbo
