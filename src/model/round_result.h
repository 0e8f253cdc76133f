#pragma once

#include <cstdint>

namespace quenbo {

// Whole-number percentage of shots that hit, read back from its two-decimal text so that
// 7 of 10 gives 70 and not 69. A round without a shot has a rate of 0.
std::int32_t HitRatePercent(std::int32_t hits, std::int32_t shotsFired);

// Points a judged round adds to the game's score.
std::int32_t RoundPoints(std::int32_t hitRate, std::int32_t hits, std::int32_t targetsDowned,
                         std::int32_t level);

bool RoundPassed(std::int32_t targetsDowned, std::int32_t hitRate);

}  // namespace quenbo
