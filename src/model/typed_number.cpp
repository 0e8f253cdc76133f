#include "model/typed_number.h"

namespace quenbo {

namespace {

// GBK's full-width forms: row 0xA3 holds the ASCII look-alikes at their ASCII code + 0x80;
// the ideographic space is 0xA1 0xA1.
constexpr unsigned char kFullWidthRow = 0xA3;
constexpr unsigned char kIdeographicSpaceByte = 0xA1;

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The text with every full-width character that has an ASCII form replaced by that form;
// other double-byte characters are kept whole so they never read as ASCII.
Text AsciiForms(const Text& typed) {
  Text ascii;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const auto lead = static_cast<unsigned char>(typed[i]);
    if (!IsLeadByte(lead) || i + 1 == typed.size()) {
      ascii += typed[i];
      continue;
    }
    const auto trail = static_cast<unsigned char>(typed[++i]);
    if (lead == kFullWidthRow && trail >= 0xA1 && trail <= 0xFE) {
      ascii += static_cast<char>(trail - 0x80);
    } else if (lead == kIdeographicSpaceByte && trail == kIdeographicSpaceByte) {
      ascii += ' ';
    } else {
      ascii += static_cast<char>(lead);
      ascii += static_cast<char>(trail);
    }
  }
  return ascii;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::int32_t> ParseTypedInteger(const Text& typed) {
  const Text ascii = AsciiForms(typed);
  std::size_t first = 0;
  std::size_t end = ascii.size();
  while (first < end && IsBlank(ascii[first])) ++first;
  while (end > first && IsBlank(ascii[end - 1])) --end;

  bool negative = false;
  if (first < end && (ascii[first] == '-' || ascii[first] == '+')) {
    negative = ascii[first] == '-';
    ++first;
  }
  if (first == end) return std::nullopt;
  // Counted toward the negative side, which holds one more value than the positive one.
  std::int64_t value = 0;
  for (std::size_t i = first; i < end; ++i) {
    if (ascii[i] < '0' || ascii[i] > '9') return std::nullopt;
    value = value * 10 - (ascii[i] - '0');
    if (value < INT32_MIN) return std::nullopt;
  }
  if (!negative && -value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(negative ? value : -value);
}

}  // namespace quenbo
