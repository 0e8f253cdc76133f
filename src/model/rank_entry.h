#pragma once

#include <cstdint>

#include "model/one_based.h"
#include "model/text.h"

namespace quenbo {

// One place of one game's list; an empty name marks a free place.
struct RankEntry {
  Text name;
  std::int32_t score = 0;
  Text gameTitle;
  Text honorific;
};

constexpr int kRankingRows = 10;
constexpr int kRankingPlaces = 10;

// One game's list, place 1 the best.
using RankRow = OneBased<RankEntry, kRankingPlaces>;
// Indexed [game][place]; row n belongs to game n, rows 5 to 10 have no game.
using RankingTable = OneBased<RankRow, kRankingRows>;

}  // namespace quenbo
