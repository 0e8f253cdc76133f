/*
 * Draws uniform integers from a Mersenne twister that is seeded from the nanosecond count of the
 * wall clock.
 */
#include "clock_random.h"

#include <chrono>

namespace quenbo::linux_frontend {

void ClockRandom::SeedFromClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The nanosecond count is cast to the engine's seed type before seeding.
  engine_.seed(static_cast<std::mt19937::result_type>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

std::int32_t ClockRandom::Draw(std::int32_t low, std::int32_t high) {
  // Both bounds are included, so Draw(1, 5) gives 1 to 5. low must not exceed high.
  return std::uniform_int_distribution<std::int32_t>(low, high)(engine_);
}

}  // namespace quenbo::linux_frontend
