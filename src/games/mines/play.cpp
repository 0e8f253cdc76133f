#include "games/mines/minesweeper.h"

namespace quenbo {

void OnMineKey(App&, std::int32_t, std::int32_t) {}
void MoveCursor(App&, std::int32_t, std::int32_t) {}
void ToggleFlag(App&) {}
void Dig(App&) {}
void ReportStatus(App&) {}
void EndMinesweeper(App&) {}

}  // namespace quenbo
