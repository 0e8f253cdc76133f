#include "games/mines/minesweeper.h"

namespace quenbo {

void NewMineField(App&) {}
std::int32_t CountAdjacentMines(const App&, std::int32_t, std::int32_t) { return 0; }
void RevealFrom(App&, std::int32_t, std::int32_t) {}

}  // namespace quenbo
