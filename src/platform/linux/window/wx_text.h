#pragma once

#include <wx/string.h>

#include "system/gbk_text.h"

namespace quenbo::linux_platform {

// A text of the core as the toolkit shows it.
inline wxString ToWx(const Text& text) {
  const std::string utf8 = WithUnixLineEnds(GbkToUtf8(text));
  return wxString::FromUTF8(utf8.data(), utf8.size());
}

// What the player typed, as a text of the core.
inline Text FromWx(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return Utf8ToGbk(std::string(utf8.data(), utf8.length()));
}

}  // namespace quenbo::linux_platform
