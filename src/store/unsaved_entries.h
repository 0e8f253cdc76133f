#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/rank_entry.h"
#include "model/text.h"

namespace quenbo {

// An entry earned in a run, in one game's list.
struct GameEntry {
  int game = 0;
  RankEntry entry;
};

// Entries that a closing program could not write into its ranking file, kept in a side file
// until a later program merges them in. The side file names the ranking file they belong to,
// since a side file may have to go to a folder that other copies of the program share.
struct UnsavedEntries {
  std::string rankingFile;  // the ranking file's path, as UTF-8 bytes
  // Names these entries in the ranking file once merged, so that a side file merged but not
  // yet deleted (the program died in between) is never merged twice; none in side files of
  // earlier versions.
  std::string id;
  std::vector<GameEntry> entries;  // oldest first
};

// "for=<ranking file>", "id=<id>" when there is one, and then one "<game>=<record>" line for
// each entry, each line ended by CR LF.
std::string FormatUnsavedEntries(const UnsavedEntries& unsaved);
// None when the text is not such a list.
std::optional<UnsavedEntries> ParseUnsavedEntries(const std::string& text);

}  // namespace quenbo
