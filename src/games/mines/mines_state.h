#pragma once

#include <cstdint>

#include "model/mine_field.h"
#include "ports/clock.h"

namespace quenbo {

// The minesweeper's part of the program's state.
struct MinesState {
  std::int32_t fieldSize = 0;
  std::int32_t mineCount = 0;  // also the flags available
  MineField field;
  std::int32_t minesFlagged = 0;  // flags that lie on mines
  DateTime startTime = 0;
  std::int32_t flagsPlaced = 0;
  std::int32_t cursorX = 0;
  std::int32_t cursorY = 0;
  DateTime endTime = 0;  // of the game, or of the last status request
  DateTime pausedAt = 0;
  MineCell blankCell;
};

}  // namespace quenbo
