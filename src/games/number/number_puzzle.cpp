#include "games/number/number_puzzle.h"

namespace quenbo {

void StartNumberPuzzle(App&) {}
void CheckNumberAnswer(App&, std::optional<std::int32_t>) {}

}  // namespace quenbo
