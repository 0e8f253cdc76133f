#pragma once

#include <cstdint>

#include "model/one_based.h"
#include "platform/text.h"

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

// Indexed [game][place]; row n belongs to game n, rows 5 to 10 have no game.
using RankingTable = OneBased<OneBased<RankEntry, kRankingPlaces>, kRankingRows>;

}  // namespace quenbo
