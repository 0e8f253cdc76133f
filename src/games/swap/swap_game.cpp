#include "games/swap/swap_game.h"

namespace quenbo {

void StartSwapRound(App&) {}
void OnSwapKey(App&, std::int32_t, std::int32_t) {}
void CheckSwapAnswer(App&, std::int32_t) {}

}  // namespace quenbo
