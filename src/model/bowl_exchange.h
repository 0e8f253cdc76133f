#pragma once

#include <cstdint>


namespace quenbo {

// Bowl positions, also the digit that ends the position cues.
enum BowlPosition : std::int32_t { kMiddleBowl = 1, kLeftBowl = 2, kRightBowl = 3 };

// Which side bowl trades places with the middle one; also the digit of its exchange cue.
enum ExchangeKind : std::int32_t { kLeftExchange = kLeftBowl, kRightExchange = kRightBowl };

// The coin moves only when the bowl it lies under takes part in the exchange.
BowlPosition CoinAfterExchange(BowlPosition coin, ExchangeKind kind);

}  // namespace quenbo
