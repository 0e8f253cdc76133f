/*
 * Seeds a 32-bit Mersenne twister from the performance counter and draws uniform integers from a
 * closed range.
 */
#include "system/seeded_random.h"

#include "windows_api.h"

namespace quenbo::windows_frontend {

void SeededRandom::SeedFromClock() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  // Folds the counter's high 32 bits into the low ones before the value is cut to the seed type.
  generator_.seed(static_cast<std::mt19937::result_type>(count.QuadPart ^ (count.QuadPart >> 32)));
}

std::int32_t SeededRandom::Draw(std::int32_t low, std::int32_t high) {
  // An empty range, with high below low, yields low and consumes no random state.
  if (high < low) return low;
  return std::uniform_int_distribution<std::int32_t>(low, high)(generator_);
}

}  // namespace quenbo::windows_frontend
