#pragma once

#include <string>

#include "model/text.h"

namespace quenbo::linux_platform {

// The core speaks GBK, the toolkit UTF-8. A byte run that is no character of the source
// encoding, or a character the target encoding cannot hold, becomes "?".
std::string GbkToUtf8(const Text& gbk);
Text Utf8ToGbk(const std::string& utf8);

// The core ends lines with "\r\n"; the toolkit with "\n".
std::string WithUnixLineEnds(std::string text);

// A text file as the toolkit shows it: UTF-8 (its byte-order mark dropped) as it is, a file
// that is no UTF-8 read as GBK, as an editor on a Chinese system may have saved it; lines end
// with "\n".
std::string TextFileToUtf8(std::string bytes);

}  // namespace quenbo::linux_platform
