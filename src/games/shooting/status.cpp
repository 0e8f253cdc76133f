#include <string>

#include "games/shooting/shooting.h"

namespace quenbo {

namespace {

constexpr std::int32_t kTicksPerRound = 60;
constexpr std::int32_t kTicksPerSecond = 2;

// Rounded up, so a round that still runs never says it has no time left.
std::int32_t SecondsLeft(const ShootingState& state) {
  const std::int32_t ticksLeft = kTicksPerRound - state.ticks;
  return ticksLeft <= 0 ? 0 : (ticksLeft + kTicksPerSecond - 1) / kTicksPerSecond;
}

}  // namespace

Text ShootingStatusLine(const ShootingState& state) {
  return "目前难度为" + std::to_string(state.level) + "级，本轮还剩" +
         std::to_string(SecondsLeft(state)) + "秒，弹匣里还有" + std::to_string(state.bullets) +
         "发子弹，已击倒枪靶" + std::to_string(state.targetsDowned) + "个，枪口对准从左数第" +
         std::to_string(state.aim) + "个方位。";
}

void ReportShootingStatus(GameContext& context, const ShootingState& state) {
  context.ShowStatusLine(Control::ShootingList, ShootingStatusLine(state));
}

}  // namespace quenbo
