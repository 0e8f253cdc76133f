/*
 * Implements the GBK byte helpers. Only the cut and the case-blind comparison need to know where a
 * double-byte character starts, and both read it from IsLeadByte. Trimming and the blank test look
 * at the ASCII space alone.
 */
#include "model/byte_text.h"

namespace quenbo {

namespace {

bool IsLeadByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x81 && value <= 0xFE;
}

char AsciiLower(char byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; }

}  // namespace

Text TrimSpaces(const Text& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == Text::npos) return {};
  // A non-space was found, so a last one exists and the length is at least 1.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Text TrimLeadingSpaces(const Text& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == Text::npos ? Text{} : text.substr(first);
}

bool IsBlank(const Text& text) { return text.find_first_not_of(' ') == Text::npos; }

Text PadLeft(const Text& text, std::size_t width) {
  return text.size() >= width ? text : Text(width - text.size(), ' ') + text;
}

Text PadRight(const Text& text, std::size_t width) {
  return text.size() >= width ? text : text + Text(width - text.size(), ' ');
}

Text ControlCharactersAsSpaces(const Text& text) {
  Text cleaned = text;
  for (char& byte : cleaned) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x20 || value == 0x7F) byte = ' ';
  }
  return cleaned;
}

Text CutWithoutSplitting(const Text& text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    // A lead byte at the very end counts as one byte. With "a" followed by a double-byte character
    // and maxBytes 2, the character would need bytes 2 and 3, so only "a" is kept.
    const std::size_t next = IsLeadByte(text[end]) && end + 1 < text.size() ? end + 2 : end + 1;
    if (next > maxBytes) break;
    end = next;
  }
  return text.substr(0, end);
}

bool SameIgnoringAsciiCase(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The sizes match and lead and trail bytes must be equal, so b needs no lead check of its own.
    if (IsLeadByte(a[i]) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace quenbo
