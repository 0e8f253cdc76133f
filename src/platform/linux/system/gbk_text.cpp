#include "system/gbk_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "model/byte_text.h"

namespace quenbo::linux_platform {

namespace {

// The bytes of the one UTF-8 character at the start: its lead byte and the continuation
// bytes that follow it, at most as many as the lead byte announces.
std::size_t Utf8CharacterLength(const char* bytes, std::size_t available) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t length = 1;
  while (length < announced && length < available &&
         (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

// A GBK byte that starts no character stands alone; the byte after it is read afresh.
std::size_t GbkCharacterLength(const char*, std::size_t) { return 1; }

char32_t Utf8CodePoint(const char* bytes, std::size_t length) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t at = 1; at < length; ++at) {
    value = (value << 6) | (static_cast<unsigned char>(bytes[at]) & 0x3F);
  }
  return value;
}

char Utf8Replacement(const char* bytes, std::size_t length) {
  return IsSpaceWithoutGbkForm(Utf8CodePoint(bytes, length)) ? ' ' : '?';
}

char GbkReplacement(const char*, std::size_t) { return '?'; }

// Converts with iconv; each character it cannot convert becomes its replacement.
std::string Convert(const std::string& input, const char* to, const char* from,
                    std::size_t (*characterLength)(const char*, std::size_t),
                    char (*replacement)(const char*, std::size_t)) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return input;

  std::string output;
  char buffer[256];
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    output.append(buffer, static_cast<std::size_t>(out - buffer));
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ or EINVAL (a sequence cut off at the end): replace it and go on after it.
    const std::size_t skip = characterLength(in, inLeft);
    output += replacement(in, skip);
    in += skip;
    inLeft -= skip;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(converter);
  return output;
}

}  // namespace

std::string GbkToUtf8(const Text& gbk) {
  return Convert(gbk, "UTF-8", "GBK", GbkCharacterLength, GbkReplacement);
}

Text Utf8ToGbk(const std::string& utf8) {
  return Convert(utf8, "GBK", "UTF-8", Utf8CharacterLength, Utf8Replacement);
}

std::string WithUnixLineEnds(std::string text) {
  std::size_t at = 0;
  while ((at = text.find("\r\n", at)) != std::string::npos) text.erase(at, 1);
  return text;
}

std::string TextFileToUtf8(std::string bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
  // Every byte run that is no UTF-8 character would come back as "?".
  const bool isUtf8 =
      Convert(bytes, "UTF-8", "UTF-8", Utf8CharacterLength, GbkReplacement) == bytes;
  return WithUnixLineEnds(isUtf8 ? std::move(bytes) : GbkToUtf8(bytes));
}

}  // namespace quenbo::linux_platform
