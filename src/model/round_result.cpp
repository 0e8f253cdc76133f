#include "model/round_result.h"

#include <charconv>

namespace quenbo {

namespace {

constexpr std::int32_t kTargetsToPass = 10;
constexpr std::int32_t kHitRateToPass = 60;
constexpr double kPointsDivisor = 200;

}  // namespace

std::int32_t HitRatePercent(std::int32_t hits, std::int32_t shotsFired) {
  // 0 of 0 would be NaN, which has no integer value.
  if (shotsFired <= 0) return 0;
  const double rate = static_cast<double>(hits) / shotsFired * 100;
  // The text round trip ignores the locale, which may use a decimal comma.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, rate, std::chars_format::fixed, 2);
  double readBack = 0;
  std::from_chars(text, written.ptr, readBack, std::chars_format::fixed);
  return static_cast<std::int32_t>(readBack);
}

std::int32_t RoundPoints(std::int32_t hitRate, std::int32_t hits, std::int32_t targetsDowned,
                         std::int32_t level) {
  const double product = static_cast<double>(hitRate) *
                         (static_cast<double>(hits) + static_cast<double>(targetsDowned) * 10) *
                         level;
  return static_cast<std::int32_t>(product / kPointsDivisor);
}

bool RoundPassed(std::int32_t targetsDowned, std::int32_t hitRate) {
  return targetsDowned >= kTargetsToPass && hitRate >= kHitRateToPass;
}

}  // namespace quenbo
