#pragma once

#include <cstdint>

namespace quenbo {

// The hidden law of one puzzle: slope times the index to the power the level sets, plus offset.
struct SequenceLaw {
  std::int32_t level = 1;
  std::int32_t slope = 0;
  std::int32_t offset = 0;

  // Linear up to level 3, quadratic up to level 7, cubic from level 8.
  int Power() const { return level <= 3 ? 1 : level <= 7 ? 2 : 3; }

  // Worked in 64 bits; the draws of levels 1 to 10 keep every term between -10995 and 27480.
  std::int64_t TermAt(std::int32_t index) const {
    std::int64_t term = slope;
    for (int factor = 0; factor < Power(); ++factor) term *= index;
    return term + offset;
  }
};

}  // namespace quenbo
