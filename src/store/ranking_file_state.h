#pragma once

#include <filesystem>
#include <vector>

#include "model/text.h"
#include "model/rank_entry.h"

namespace quenbo {

// An entry this run placed in one game's list.
struct NewRankEntry {
  int game = 0;
  RankEntry entry;
};

// Where this run keeps the rankings, and what it still owes that file and the player.
struct RankingFileState {
  std::filesystem::path file;         // chosen on the first load or save
  std::vector<NewRankEntry> unsaved;  // placed by this run, not yet written; oldest first
  std::vector<Text> notices;          // what the player has yet to be told about the file
};

}  // namespace quenbo
