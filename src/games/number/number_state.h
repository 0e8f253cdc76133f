#pragma once

#include <cstdint>

namespace quenbo {

// The number puzzle's part of the program's state.
struct NumberState {
  std::int32_t level = 0;
  std::int32_t answer = 0;  // the fifth term of the current puzzle
  std::int32_t score = 0;   // earned by the last level solved
};

}  // namespace quenbo
