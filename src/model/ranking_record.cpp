#include "model/ranking_record.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/byte_text.h"

namespace quenbo {

namespace {

constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kTitleWidth = 16;
constexpr std::size_t kScoreWidth = 8;
constexpr std::size_t kHonorificWidth = 10;

Text Field(const Text& record, std::size_t start, std::size_t width) {
  return start < record.size() ? record.substr(start, width) : Text{};
}

// Leading spaces, an optional sign and the digits that follow; anything after them (a
// decimal point, letters) ends the number, so a fraction is truncated toward zero and a
// field without digits is 0. Eight bytes always fit a 32-bit integer.
std::int32_t ScoreOf(const Text& field) {
  std::size_t at = field.find_first_not_of(' ');
  if (at == Text::npos) return 0;
  const bool negative = field[at] == '-';
  if (field[at] == '-' || field[at] == '+') ++at;
  std::int64_t magnitude = 0;
  for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
    magnitude = magnitude * 10 + (field[at] - '0');
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

int SlotOf(RankingPlace where) { return (where.game - 1) * kRankingPlaces + where.place; }

RankingPlace PlaceOfSlot(int slot) {
  const int place = slot % kRankingPlaces;
  return {(slot - 1) / kRankingPlaces + 1, place == 0 ? kRankingPlaces : place};
}

Text FormatRankRecord(const RankEntry& entry) {
  return PadLeft(entry.name, kNameWidth) + PadLeft(entry.gameTitle, kTitleWidth) +
         PadLeft(std::to_string(entry.score), kScoreWidth) +
         PadLeft(entry.honorific, kHonorificWidth);
}

RankEntry ParseRankRecord(const Text& record) {
  constexpr std::size_t kTitleStart = kNameWidth;
  constexpr std::size_t kScoreStart = kTitleStart + kTitleWidth;
  constexpr std::size_t kHonorificStart = kScoreStart + kScoreWidth;
  RankEntry entry;
  entry.name = TrimLeadingSpaces(Field(record, 0, kNameWidth));
  entry.gameTitle = TrimLeadingSpaces(Field(record, kTitleStart, kTitleWidth));
  entry.score = ScoreOf(Field(record, kScoreStart, kScoreWidth));
  entry.honorific = TrimLeadingSpaces(Field(record, kHonorificStart, kHonorificWidth));
  return entry;
}

}  // namespace quenbo
