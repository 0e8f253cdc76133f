#include <string>

#include "audio/sounds.h"
#include "games/shooting/shooting.h"
#include "platform/keys.h"

namespace quenbo {

namespace {

constexpr std::int32_t kMagazineSize = 30;
constexpr std::int32_t kShotLockMs = 250;
constexpr std::int32_t kEmptyClickLockMs = 100;
constexpr std::int32_t kReloadLockMs = 1000;
constexpr std::int32_t kLeftmostAim = 1;
constexpr std::int32_t kRightmostAim = 5;

}  // namespace

void OnShootingKey(App& app, std::int32_t keyCode, std::int32_t modifierState) {
  // Keys pressed during the lock are dropped, not kept for later.
  if (app.state.busy || modifierState != 0) return;
  switch (keyCode) {
    case kKeyLeft: SetAim(app, app.state.aim - 1); break;
    case kKeyRight: SetAim(app, app.state.aim + 1); break;
    case kKeyUp: Shoot(app); break;
    case kKeyDown: Reload(app); break;
    default: break;
  }
}

void SetAim(App& app, std::int32_t position) {
  if (position < kLeftmostAim) {
    position = kLeftmostAim;
  } else if (position > kRightmostAim) {
    position = kRightmostAim;
  }
  app.state.aim = position;
  // Played even when the aim stays at an edge, so the player hears where the gun points.
  PlayCue(app, "trigger" + std::to_string(position));
}

void Shoot(App& app) {
  AppState& state = app.state;
  if (state.bullets <= 0) {
    PlayCue(app, "nobullet");
    BeginBusy(app, kEmptyClickLockMs);
    return;
  }
  state.bullets -= 1;
  state.shotsFired += 1;

  TargetSlot& slot = state.targets[state.aim];
  if (slot.active) {
    PlayCue(app, "shootat");
    slot.hardness -= 1;
    state.hits += 1;
    if (slot.hardness == 0) {
      state.targetsDowned += 1;
      slot = state.blankTarget;
      PlayCue(app, "targetbomb");
    }
  } else {
    PlayCue(app, "shootoff");
  }
  BeginBusy(app, kShotLockMs);
}

void Reload(App& app) {
  app.state.bullets = kMagazineSize;
  PlayCue(app, "clipin");
  BeginBusy(app, kReloadLockMs);
}

void BeginBusy(App& app, std::int32_t milliseconds) {
  app.ui.SetTimerPeriod(Timer::BusyTimer, milliseconds);
  app.state.busy = true;
}

void OnBusyTimer(App& app) {
  app.state.busy = false;
  app.ui.SetTimerPeriod(Timer::BusyTimer, 0);
}

}  // namespace quenbo
