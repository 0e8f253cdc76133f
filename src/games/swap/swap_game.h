#pragma once

#include <cstdint>
#include <vector>

#include "games/game_context.h"
#include "games/swap/swap_state.h"
#include "model/bowl_exchange.h"
#include "model/practice_sounds.h"

namespace quenbo {

// A fresh game starts at the first level with no points.
void ResetSwapPlay(SwapState& state);

// Plays the next level's exchanges, then waits for the player's choice.
void StartSwapRound(GameContext& context, SwapState& state);
// A right choice starts the next round, if any.
void OnSwapKey(GameContext& context, SwapState& state, std::int32_t keyCode,
               std::int32_t modifierState);
// Reveals and judges the choice; true when the next round follows.
bool CheckSwapAnswer(GameContext& context, SwapState& state, std::int32_t choice);

// Every sound of the game, as the sound practice lists them.
std::vector<PracticeSound> SwapPracticeSounds();

}  // namespace quenbo
