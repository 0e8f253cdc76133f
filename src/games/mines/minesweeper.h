#pragma once

#include <cstdint>
#include <vector>

#include "games/game_context.h"
#include "games/mines/mines_state.h"
#include "model/practice_sounds.h"

namespace quenbo {

// A fresh field; its rules are those of MineField.
void NewMineField(GameContext& context, MinesState& state);

// Play.
void OnMineKey(GameContext& context, MinesState& state, std::int32_t keyCode,
               std::int32_t modifierState);
void MoveCursor(GameContext& context, MinesState& state, std::int32_t x, std::int32_t y);
void ToggleFlag(GameContext& context, MinesState& state);
void Dig(GameContext& context, MinesState& state);
void ReportStatus(GameContext& context, MinesState& state);
// The game's clock stands still while the player has paused it: the time paused is not played.
void PauseMinesweeper(GameContext& context, MinesState& state);
void ResumeMinesweeper(GameContext& context, MinesState& state);
// Shows the mines and reports the game's end with its score.
void EndMinesweeper(GameContext& context, MinesState& state);

// Every sound of the game, as the sound practice lists them.
std::vector<PracticeSound> MinesPracticeSounds();

}  // namespace quenbo
