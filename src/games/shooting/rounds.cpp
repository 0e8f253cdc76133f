#include "games/shooting/shooting.h"

namespace quenbo {

void StartShootingRound(App&) {}
void OnGameTimer(App&) {}
void EndShootingRound(App&) {}

}  // namespace quenbo
