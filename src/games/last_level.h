#pragma once

#include <cstdint>

#include "app/app.h"

namespace quenbo {

// The number puzzle and the swap game both end after their tenth level.
constexpr std::int32_t kLastLevel = 10;

// Congratulates the player on passing every level, then completes the game.
void FinishAfterLastLevel(App& app);

}  // namespace quenbo
