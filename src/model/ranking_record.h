#pragma once

#include "model/rank_entry.h"
#include "model/text.h"

namespace quenbo {

// The ranking file keeps place [game][place] under slot (game - 1) * 10 + place, 1 to 100.
constexpr int kRankingSlots = kRankingRows * kRankingPlaces;

struct RankingPlace {
  int game;
  int place;
};

int SlotOf(RankingPlace where);
RankingPlace PlaceOfSlot(int slot);

// One line of fixed-width fields: name in 20 bytes, game title in 16, score in 8, honorific
// in 10, each right-aligned. A longer field is written whole and pushes the rest right.
Text FormatRankRecord(const RankEntry& entry);

// Cuts the fields from their fixed byte positions whatever the text holds, dropping leading
// spaces; a short text gives short or empty fields.
RankEntry ParseRankRecord(const Text& record);

}  // namespace quenbo
