#pragma once

#include <random>

#include "platform/random.h"

namespace quenbo::linux_frontend {

// Draws from a Mersenne twister that the games re-seed from the time of day.
class ClockRandom final : public Random {
 public:
  void SeedFromClock() override;
  std::int32_t Draw(std::int32_t low, std::int32_t high) override;

 private:
  std::mt19937 engine_;
};

}  // namespace quenbo::linux_frontend
