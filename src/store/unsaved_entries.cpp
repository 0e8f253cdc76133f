/*
 * Writes and reads the text of a side file of unsaved ranking entries, one CR LF ended line for
 * the ranking file, an optional id and each entry, and parses it back all or nothing.
 */
#include "store/unsaved_entries.h"

#include <charconv>

#include "model/ranking_record.h"

namespace quenbo {

namespace {
const std::string kLineEnd = "\r\n";
const std::string kFileKey = "for=";
const std::string kIdKey = "id=";
}  // namespace

std::string FormatUnsavedEntries(const UnsavedEntries& unsaved) {
  std::string text = kFileKey + unsaved.rankingFile + kLineEnd;
  if (!unsaved.id.empty()) text += kIdKey + unsaved.id + kLineEnd;
  for (const GameEntry& added : unsaved.entries) {
    text += std::to_string(added.game) + "=" + FormatRankRecord(added.entry) + kLineEnd;
  }
  return text;
}

std::optional<UnsavedEntries> ParseUnsavedEntries(const std::string& text) {
  UnsavedEntries unsaved;
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    const std::size_t end = text.find(kLineEnd, start);
    // A last line without CR LF rejects the whole text rather than dropping just that line.
    if (end == std::string::npos) return std::nullopt;
    const std::string_view line(text.data() + start, end - start);
    start = end + kLineEnd.size();
    if (first) {
      if (!line.starts_with(kFileKey)) return std::nullopt;
      unsaved.rankingFile = line.substr(kFileKey.size());
      first = false;
      continue;
    }
    // An id line counts only once and only before the first entry; a later one is read as an entry
    // and, since "id" is no number, rejects the text.
    if (line.starts_with(kIdKey) && unsaved.id.empty() && unsaved.entries.empty()) {
      unsaved.id = line.substr(kIdKey.size());
      continue;
    }
    // The first '=' splits the game number from the record, so the record itself may contain '='.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    int game = 0;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + equals, game);
    if (error != std::errc{} || stop != line.data() + equals || game < 1 || game > kRankingRows) {
      return std::nullopt;
    }
    unsaved.entries.push_back({game, ParseRankRecord(Text(line.substr(equals + 1)))});
  }
  // Empty text has no for= line and is rejected.
  if (first) return std::nullopt;
  return unsaved;
}

}  // namespace quenbo
