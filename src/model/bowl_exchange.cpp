/*
 * Follows the coin through one exchange: the middle and the named side bowl trade places, and the
 * third bowl stays put.
 */
#include "model/bowl_exchange.h"

namespace quenbo {

BowlPosition CoinAfterExchange(BowlPosition coin, ExchangeKind kind) {
  const auto sideBowl = static_cast<BowlPosition>(kind);
  if (coin == kMiddleBowl) return sideBowl;
  if (coin == sideBowl) return kMiddleBowl;
  return coin;
}

}  // namespace quenbo
