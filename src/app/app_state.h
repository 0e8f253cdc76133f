#pragma once

#include <cstdint>

#include "model/one_based.h"
#include "model/catalogue.h"
#include "games/mines/mines_state.h"
#include "games/shooting/shooting_state.h"
#include "model/target_slot.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "rankings/rank_entry.h"

namespace quenbo {

// The one record of global state; every field starts zero, false or empty.
struct AppState {
  std::int32_t currentGame = 0;
  Catalogue games;
  Text musicName;
  Text appName;
  Text appVersion;

  std::int32_t level = 0;
  RankingTable rankings;
  std::int32_t score = 0;
  Text playerName;
  std::int32_t answer = 0;

  ShootingState shooting;

  MinesState mines;
};

// Gives the arrays their start shape: games, rankings, targets, blankTarget, field, blankCell.
void AllocateAppState(AppState& state);

}  // namespace quenbo
