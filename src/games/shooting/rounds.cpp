/*
 * Runs the shooting gallery round by round. StartShootingRound raises the level, clears the round
 * counters and arms the game timer. Each OnGameTimer tick then either counts down the standing
 * targets (odd ticks) or tries to raise one (even ticks), and both work on state.targets. At tick
 * 60 the timer stops, and EndShootingRound scores the round and either starts the next level or
 * reports the game's end.
 */
#include <string>

#include "games/shooting/shooting.h"
#include "model/round_result.h"

namespace quenbo {

namespace {

// Ticks alternate between falling and raising, so a round has 30 of each.
constexpr std::int32_t kTicksPerRound = 60;
constexpr std::int32_t kLastLevel = 10;
constexpr std::int32_t kHardest = 5;
constexpr std::int32_t kShortestCountdown = 2;
constexpr std::int32_t kLongestCountdown = 4;

// Counts every standing target down; those whose time is out fall, lowest position first.
void RunFallPass(GameContext& context, ShootingState& state) {
  // Runs on odd ticks only, once each 1000 ms, so a target raised with countdown 4 falls on the
  // fourth pass, 3.5 s after it rose.
  for (int position = 1; position <= state.targets.Size(); ++position) {
    TargetSlot& slot = state.targets[position];
    if (slot.countdown < 1) continue;
    slot.countdown -= 1;
    if (slot.countdown <= 0) {
      slot = state.blankTarget;
      context.PlayTargetSound("targetoff" + std::to_string(position));
    }
  }
}

// One draw of a position; an occupied one spends the attempt.
void TryRaiseTarget(GameContext& context, ShootingState& state) {
  // An occupied position ends the attempt, so a full gallery raises nothing on this tick.
  const std::int32_t position = context.random.Draw(1, state.targets.Size());
  TargetSlot& slot = state.targets[position];
  if (slot.active) return;
  slot.active = true;

  // Level 1 draws from 1 to 1, level 6 from 2 to 5, and level 10 from 3 to 7, which the cap brings
  // back to 5.
  const std::int32_t hardness =
      context.random.Draw(state.level / 4 + 1, (2 * state.level) / 3 + 1);
  slot.hardness = hardness > kHardest ? kHardest : hardness;

  // Level 1 gives 5 - 0 = 5, cut to 4; level 10 draws 2 to 5, giving 3 down to 0, so 3 or,
  // clamped, 2.
  const std::int32_t countdown = 5 - context.random.Draw(state.level / 4, state.level / 2);
  if (countdown < kShortestCountdown) {
    slot.countdown = kShortestCountdown;
  } else if (countdown > kLongestCountdown) {
    slot.countdown = kLongestCountdown;
  } else {
    slot.countdown = countdown;
  }

  // Hardness and position are single digits, so "target35" is hardness 3 at position 5, the names
  // the sound practice lists.
  context.PlayTargetSound("target" + std::to_string(slot.hardness) + std::to_string(position));
}

}  // namespace

void ResetShootingPlay(ShootingState& state) {
  state.level = 0;
  state.hits = 0;
  state.shotsFired = 0;
  state.ticks = 0;
  // Bullets and aim are set here only, so the magazine carries over between rounds.
  state.bullets = 30;
  state.busy = false;
  state.aim = 3;
  // An ended game handed its points to the completion with its end.
  state.score = 0;
}

void StartShootingRound(GameContext& context, ShootingState& state) {
  context.random.SeedFromClock();
  state.level += 1;
  state.shotsFired = 0;
  state.hits = 0;
  state.targetsDowned = 0;
  state.ticks = 0;
  context.ui.ShowMessage("新一轮的射击即将开始，请做好准备！\r\n目前难度为" +
                         std::to_string(state.level) + "级。");
  context.ui.SetTimerPeriod(Timer::GameTimer, kShootingTickMilliseconds);
  // A status line asked for in the last round would tell of that round.
  context.ui.ClearList(Control::ShootingList);
  context.ui.SetEnabled(Control::ShootingList, true);
  context.ui.SelectListItem(Control::ShootingList, 0);
  context.ui.SetFocus(Control::ShootingList);
}

void OnGameTimer(GameContext& context, ShootingState& state) {
  context.random.SeedFromClock();
  state.ticks += 1;
  if (state.ticks % 2 != 0) {
    RunFallPass(context, state);
  } else {
    TryRaiseTarget(context, state);
  }
  if (state.ticks >= kTicksPerRound) {
    // The timer is stopped before EndShootingRound, which restarts it through StartShootingRound
    // on a pass; stopping it afterwards would halt the new round.
    context.ui.SetTimerPeriod(Timer::GameTimer, 0);
    EndShootingRound(context, state);
  }
}

void EndShootingRound(GameContext& context, ShootingState& state) {
  for (int position = 1; position <= state.targets.Size(); ++position) {
    state.targets[position] = state.blankTarget;
  }
  state.hitRate = HitRatePercent(state.hits, state.shotsFired);
  state.score += RoundPoints(state.hitRate, state.hits, state.targetsDowned, state.level);
  const bool passed = RoundPassed(state.targetsDowned, state.hitRate);

  // Each ending opens with the percent sign that follows the hit rate in the message.
  const Text ending =
      passed ? "%！\r\n你顺利地进入了下一轮射击，再接再厉！"
             : "%。\r\n你未能达到进入下一轮射击的要求，很遗憾，只能退出比赛，祝你下次成功！";
  context.ui.ShowMessage("本次射击共击倒枪靶" + std::to_string(state.targetsDowned) +
                         "个，子弹击中数为" + std::to_string(state.hits) + "发，命中率为" +
                         std::to_string(state.hitRate) + ending);

  if (!passed) {
    context.ReportEnd(state.score);
  } else if (state.level < kLastLevel) {
    StartShootingRound(context, state);
  } else {
    context.PlayCue("congratulations");
    context.ui.ShowMessage("恭喜你通过了所有十关射击！\r\n你真是神枪手！");
    context.ReportEnd(state.score);
  }
}

}  // namespace quenbo
