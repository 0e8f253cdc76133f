/*
 * Keeps the rules of one game's top ten, whose places run from 1 to kRankingPlaces. PlaceEarned
 * finds where a score goes and InsertAtPlace puts it there. TidyReadRow orders a row read from a
 * file best first, and IsBlankName and StorableName decide which names count as free places and
 * how a typed name is kept.
 */
#include "model/top_ten.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/byte_text.h"

namespace quenbo {

namespace {

constexpr std::size_t kNameBytes = 18;
const Text kFullWidthSpace = "\xA1\xA1";  // U+3000 in GBK

}  // namespace

int PlaceEarned(const RankRow& row, std::int32_t score) {
  for (int place = 1; place <= kRankingPlaces; ++place) {
    // Strictly less, so a tie goes below: with 500, 300, 200 in places 1 to 3, a new 300 earns
    // place 3.
    if (row[place].score < score) return place;
  }
  return 0;
}

void InsertAtPlace(RankRow& row, int place, const RankEntry& entry) {
  // Copies from the bottom up so each entry moves before its place is overwritten.
  for (int below = kRankingPlaces; below > place; --below) row[below] = row[below - 1];
  row[place] = entry;
}

void TidyReadRow(RankRow& row) {
  std::vector<RankEntry> named;
  for (int place = 1; place <= kRankingPlaces; ++place) {
    RankEntry entry = row[place];
    entry.name = ControlCharactersAsSpaces(entry.name);
    if (!IsBlankName(entry.name)) named.push_back(std::move(entry));
  }
  std::stable_sort(named.begin(), named.end(),
                   [](const RankEntry& a, const RankEntry& b) { return a.score > b.score; });
  for (int place = 1; place <= kRankingPlaces; ++place) {
    row[place] = static_cast<std::size_t>(place) <= named.size() ? named[place - 1] : RankEntry{};
  }
}

Text HonorificFor(const GameRecord& game, std::int32_t score) {
  for (int i = 1; i <= 5; ++i) {
    // The first threshold reached, checked from 1 to 5, wins; a score under all five gets the
    // fixed fallback title.
    if (score >= game.rankThresholds[i]) return game.rankTitles[i];
  }
  return "菜鸟";
}

bool IsBlankName(const Text& name) {
  for (std::size_t at = 0; at < name.size();) {
    if (name[at] == ' ') {
      ++at;
    } else if (name.compare(at, kFullWidthSpace.size(), kFullWidthSpace) == 0) {
      at += kFullWidthSpace.size();
    } else {
      return false;
    }
  }
  return true;
}

Text StorableName(const Text& typed) {
  Text name;
  for (char byte : typed) name += byte == '=' ? Text("＝") : Text(1, byte);
  return CutWithoutSplitting(name, kNameBytes);
}

}  // namespace quenbo
