#include "system/wide_text.h"

#include <windows.h>

#include "model/byte_text.h"

namespace quenbo::windows_platform {

namespace {

constexpr UINT kGbkCodePage = 936;

}  // namespace

// Character by character, so that a bad byte costs only itself: MB_ERR_INVALID_CHARS alone
// would reject the whole text, and without it each system maps bad bytes its own way.
std::wstring WideFromGbk(const Text& text) {
  std::wstring result;
  result.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      result += static_cast<wchar_t>(lead);
      ++at;
      continue;
    }
    wchar_t wide[2];
    int written = at + 1 < text.size() ? MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS,
                                                             text.data() + at, 2, wide, 2)
                                       : 0;
    if (written == 1) {
      result += wide[0];
      at += 2;
    } else {
      result += L'?';
      ++at;
    }
  }
  return result;
}

Text GbkFromWide(const std::wstring& given) {
  if (given.empty()) return {};
  std::wstring text = given;
  for (wchar_t& character : text) {
    if (IsSpaceWithoutGbkForm(character)) character = L' ';
  }
  int length = static_cast<int>(text.size());
  int size = WideCharToMultiByte(kGbkCodePage, 0, text.data(), length, nullptr, 0, "?", nullptr);
  if (size <= 0) return {};
  Text bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(kGbkCodePage, 0, text.data(), length, bytes.data(), size, "?", nullptr);
  return bytes;
}

}  // namespace quenbo::windows_platform
