#pragma once

#include <cstdint>

namespace quenbo {

class Random {
 public:
  virtual ~Random() = default;

  virtual void SeedFromClock() = 0;
  // A uniform draw from the inclusive range [low, high].
  virtual std::int32_t Draw(std::int32_t low, std::int32_t high) = 0;
};

}  // namespace quenbo
