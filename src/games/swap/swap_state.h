#pragma once

#include <cstdint>

namespace quenbo {

// The swap game's part of the program's state.
struct SwapState {
  std::int32_t level = 0;
  std::int32_t answer = 0;  // the bowl that hides the coin
  std::int32_t score = 0;   // the points of every round answered right
};

}  // namespace quenbo
