#pragma once

#include <string>

namespace quenbo {

// A byte string in the GBK code page: every width, cut and position counts bytes.
using Text = std::string;

}  // namespace quenbo
