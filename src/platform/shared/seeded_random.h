#pragma once

#include <random>

#include "ports/random.h"

namespace quenbo {

// The random numbers of every front end: uniform draws from a Mersenne twister that the games
// re-seed when they start.
class SeededRandom final : public Random {
 public:
  void SeedFromClock() override;
  // A reversed range holds only its low end.
  std::int32_t Draw(std::int32_t low, std::int32_t high) override;

 private:
  std::mt19937 generator_;
};

}  // namespace quenbo
