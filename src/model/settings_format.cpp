/*
 * Reads and writes the volume settings as INI text. ParseSettings drops a UTF-8 byte order mark
 * and walks the text line by line, trimming blanks and carriage returns. It tracks whether it is
 * inside a [volume] section and takes music and effects values only through VolumeValue, so a bad
 * value leaves the value it had. FormatSettings writes CRLF lines that ParseSettings reads back to
 * the same values.
 */
#include "model/settings_format.h"

#include <charconv>
#include <optional>

namespace quenbo {

namespace {

constexpr std::string_view kBlanks = " \t\r";

// A line of blanks gives an empty view; otherwise the span from the first to the last non-blank
// byte, so " music=60\r" gives "music=60".
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Folds only ASCII capitals and only in `text`, so the second argument must already be lower case.
bool SameLetters(std::string_view text, std::string_view lowerCase) {
  if (text.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerCase[i]) return false;
  }
  return true;
}

// A volume as written: plain digits, 0 to 100, on a step.
std::optional<std::int32_t> VolumeValue(std::string_view text) {
  std::int32_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no '+', and the '-' check also turns away "-0"; an empty text fails in
  // from_chars before front() is read.
  if (error != std::errc{} || end != text.data() + text.size() || text.front() == '-') {
    return std::nullopt;
  }
  // "55" parses but is off the step of 10, and "110" is above the maximum: neither gives a value.
  if (value > VolumeSettings::kMax || value % VolumeSettings::kStep != 0) return std::nullopt;
  return value;
}

}  // namespace

VolumeSettings ParseSettings(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(3);
  VolumeSettings volume;
  bool inVolume = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any header ends the section in hand; only one that closes with ']' and names volume, in
      // any case and with blanks allowed inside the brackets, opens it.
      inVolume = line.back() == ']' && SameLetters(Trimmed(line.substr(1, line.size() - 2)), "volume");
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inVolume || equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::optional<std::int32_t> value = VolumeValue(Trimmed(line.substr(equals + 1)));
    if (!value) continue;
    // A later valid line for the same key overwrites an earlier one.
    if (SameLetters(key, "music")) volume.music = *value;
    if (SameLetters(key, "effects")) volume.effects = *value;
  }
  return volume;
}

std::string FormatSettings(const VolumeSettings& volume) {
  return "; Quenbo settings: volumes in percent, 0 to 100 in steps of 10\r\n"
         "[volume]\r\n"
         "music=" + std::to_string(volume.music) + "\r\n"
         "effects=" + std::to_string(volume.effects) + "\r\n";
}

}  // namespace quenbo
