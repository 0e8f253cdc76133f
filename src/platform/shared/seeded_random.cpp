#include "platform/shared/seeded_random.h"

namespace quenbo {

void SeededRandom::SeedFromClock() {
  // The system's entropy source gives every game a seed of its own, even two games started
  // within the same clock tick.
  std::random_device entropy;
  generator_.seed(entropy());
}

std::int32_t SeededRandom::Draw(std::int32_t low, std::int32_t high) {
  if (high < low) return low;
  return std::uniform_int_distribution<std::int32_t>(low, high)(generator_);
}

}  // namespace quenbo
