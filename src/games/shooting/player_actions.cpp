#include <string>

#include "games/shooting/shooting.h"
#include "ports/keys.h"

namespace quenbo {

namespace {

constexpr std::int32_t kMagazineSize = 30;
constexpr std::int32_t kShotLockMs = 250;
constexpr std::int32_t kEmptyClickLockMs = 100;
constexpr std::int32_t kReloadLockMs = 1000;
constexpr std::int32_t kLeftmostAim = 1;
constexpr std::int32_t kRightmostAim = 5;

}  // namespace

void OnShootingKey(GameContext& context, ShootingState& state, std::int32_t keyCode,
                   std::int32_t modifierState) {
  if (modifierState != 0) return;
  // Asking how the round stands is no action: it is answered during the lock as well.
  if (keyCode == kKeyControl) {
    ReportShootingStatus(context, state);
    return;
  }
  // Keys pressed during the lock are dropped, not kept for later.
  if (state.busy) return;
  switch (keyCode) {
    case kKeyLeft: SetAim(context, state, state.aim - 1); break;
    case kKeyRight: SetAim(context, state, state.aim + 1); break;
    case kKeyUp: Shoot(context, state); break;
    case kKeyDown: Reload(context, state); break;
    default: break;
  }
}

void SetAim(GameContext& context, ShootingState& state, std::int32_t position) {
  if (position < kLeftmostAim) {
    position = kLeftmostAim;
  } else if (position > kRightmostAim) {
    position = kRightmostAim;
  }
  state.aim = position;
  // Played even when the aim stays at an edge, so the player hears where the gun points.
  context.PlayCue("trigger" + std::to_string(position));
}

void Shoot(GameContext& context, ShootingState& state) {
  if (state.bullets <= 0) {
    context.PlayCue("nobullet");
    BeginBusy(context, state, kEmptyClickLockMs);
    return;
  }
  state.bullets -= 1;
  state.shotsFired += 1;

  TargetSlot& slot = state.targets[state.aim];
  if (slot.active) {
    context.PlayCue("shootat");
    slot.hardness -= 1;
    state.hits += 1;
    if (slot.hardness == 0) {
      state.targetsDowned += 1;
      slot = state.blankTarget;
      context.PlayCue("targetbomb");
    }
  } else {
    context.PlayCue("shootoff");
  }
  BeginBusy(context, state, kShotLockMs);
}

void Reload(GameContext& context, ShootingState& state) {
  state.bullets = kMagazineSize;
  context.PlayCue("clipin");
  BeginBusy(context, state, kReloadLockMs);
}

void BeginBusy(GameContext& context, ShootingState& state, std::int32_t milliseconds) {
  context.ui.SetTimerPeriod(Timer::BusyTimer, milliseconds);
  state.busy = true;
  state.busyEndsAt = context.clock.Now() + milliseconds;
}

void OnBusyTimer(GameContext& context, ShootingState& state) {
  state.busy = false;
  context.ui.SetTimerPeriod(Timer::BusyTimer, 0);
}

}  // namespace quenbo
