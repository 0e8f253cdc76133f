#pragma once

#include <random>

#include "platform/random.h"

namespace quenbo::windows_frontend {

// Uniform draws from a Mersenne twister that the games seed from the clock.
class SeededRandom final : public Random {
 public:
  void SeedFromClock() override;
  std::int32_t Draw(std::int32_t low, std::int32_t high) override;

 private:
  std::mt19937 generator_;
};

}  // namespace quenbo::windows_frontend
