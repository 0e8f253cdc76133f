#pragma once

#include <cstddef>

#include "model/text.h"

namespace quenbo {

// Byte-level helpers for GBK texts: every width and cut counts bytes, and a double-byte
// character (a lead byte 0x81-0xFE and the byte after it) is never split.

Text TrimSpaces(const Text& text);
Text TrimLeadingSpaces(const Text& text);
bool IsBlank(const Text& text);

// At least `width` bytes: spaces are added on the left (PadLeft) or right (PadRight);
// a longer text is returned whole.
Text PadLeft(const Text& text, std::size_t width);
Text PadRight(const Text& text, std::size_t width);

// Every control character (bytes 0-31 and 127, never part of a double-byte character) as a
// space.
Text ControlCharactersAsSpaces(const Text& text);

// The space characters of Unicode that GBK has no form for (no-break, en, em, thin and the
// like): the front ends turn them into ASCII spaces, so that a name of them stays blank.
constexpr bool IsSpaceWithoutGbkForm(char32_t character) {
  return character == 0x00A0 || character == 0x1680 ||
         (character >= 0x2000 && character <= 0x200A) || character == 0x202F ||
         character == 0x205F;
}
// The first `maxBytes` bytes, less the whole double-byte character that straddles the cut.
Text CutWithoutSplitting(const Text& text, std::size_t maxBytes);

// ASCII letters compare without regard to case; the trail byte of a double-byte character
// is compared exactly, as it is no letter of its own.
bool SameIgnoringAsciiCase(const Text& a, const Text& b);

}  // namespace quenbo
