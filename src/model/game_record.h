#pragma once

#include <cstdint>

#include "model/one_based.h"
#include "model/text.h"

namespace quenbo {

struct GameRecord {
  Text title;
  Text instructions;
  Text music;
  OneBased<Text, 5> rankTitles;              // best first
  OneBased<std::int32_t, 5> rankThresholds;  // minimum score of the title at the same place
};

}  // namespace quenbo
