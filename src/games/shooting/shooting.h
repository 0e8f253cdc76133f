#pragma once

#include <cstdint>
#include <vector>

#include "games/game_context.h"
#include "games/shooting/shooting_state.h"
#include "model/practice_sounds.h"

namespace quenbo {

// A round ticks twice a second: 60 ticks, 30 seconds.
constexpr int kShootingTickMilliseconds = 500;

// The counters of a fresh game: no round played, a full magazine, the gun at the centre.
void ResetShootingPlay(ShootingState& state);

// Rounds and targets.
void StartShootingRound(GameContext& context, ShootingState& state);
void OnGameTimer(GameContext& context, ShootingState& state);
// Scores and judges the round: a pass starts the next one, a fail or the tenth pass ends the
// game.
void EndShootingRound(GameContext& context, ShootingState& state);

// Player actions and the key lock.
void OnShootingKey(GameContext& context, ShootingState& state, std::int32_t keyCode,
                   std::int32_t modifierState);
void SetAim(GameContext& context, ShootingState& state, std::int32_t position);
void Shoot(GameContext& context, ShootingState& state);
void Reload(GameContext& context, ShootingState& state);
void BeginBusy(GameContext& context, ShootingState& state, std::int32_t milliseconds);
void OnBusyTimer(GameContext& context, ShootingState& state);

// The round stands still while the player has paused it: no tick, no target rising or falling,
// and the key lock keeps the time it had left.
void PauseShootingRound(GameContext& context, ShootingState& state);
void ResumeShootingRound(GameContext& context, ShootingState& state);

// The round as it stands, on the shooting list (Ctrl): it changes nothing in the round.
Text ShootingStatusLine(const ShootingState& state);
void ReportShootingStatus(GameContext& context, const ShootingState& state);

// Every sound of the game, as the sound practice lists them.
std::vector<PracticeSound> ShootingPracticeSounds();

}  // namespace quenbo
