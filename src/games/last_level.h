#pragma once

#include <cstdint>

#include "games/game_context.h"

namespace quenbo {

// The number puzzle and the swap game both end after their tenth level.
constexpr std::int32_t kLastLevel = 10;

// Congratulates the player on passing every level, then reports the game's end.
void FinishAfterLastLevel(GameContext& context, std::int32_t score);

}  // namespace quenbo
