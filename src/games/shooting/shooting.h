#pragma once

#include <cstdint>

#include "app/app.h"

namespace quenbo {

// Rounds and targets.
void StartShootingRound(App& app);
void OnGameTimer(App& app);
void EndShootingRound(App& app);

// Player actions and the key lock.
void OnShootingKey(App& app, std::int32_t keyCode, std::int32_t modifierState);
void SetAim(App& app, std::int32_t position);
void Shoot(App& app);
void Reload(App& app);
void BeginBusy(App& app, std::int32_t milliseconds);
void OnBusyTimer(App& app);

}  // namespace quenbo
