#pragma once

#include "model/game_record.h"
#include "model/one_based.h"

namespace quenbo {

constexpr int kGameCount = 4;
enum GameIndex { kShootingGame = 1, kNumberGame = 2, kSwapGame = 3, kMineGame = 4 };

using Catalogue = OneBased<GameRecord, kGameCount>;

// Fills the four records, in the order 1 to 4.
void InitCatalogue(Catalogue& games);

}  // namespace quenbo
