#pragma once

#include <cstdint>

#include "games/swap/swap_game.h"

namespace quenbo {

// Which side bowl trades places with the middle one; also the digit of its exchange cue.
enum ExchangeKind : std::int32_t { kLeftExchange = kLeftBowl, kRightExchange = kRightBowl };

// The coin moves only when the bowl it lies under takes part in the exchange.
BowlPosition CoinAfterExchange(BowlPosition coin, ExchangeKind kind);

}  // namespace quenbo
