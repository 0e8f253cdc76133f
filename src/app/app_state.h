#pragma once

#include <cstdint>

#include "model/one_based.h"
#include "model/catalogue.h"
#include "games/mines/mines_state.h"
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
  std::int32_t hits = 0;
  std::int32_t shotsFired = 0;
  std::int32_t ticks = 0;
  std::int32_t bullets = 0;
  bool busy = false;
  std::int32_t aim = 0;
  RankingTable rankings;
  OneBased<TargetSlot, 5> targets;
  TargetSlot blankTarget;
  std::int32_t hitRate = 0;
  std::int32_t score = 0;
  std::int32_t targetsDowned = 0;
  Text playerName;
  std::int32_t answer = 0;

  MinesState mines;
};

// Gives the arrays their start shape: games, rankings, targets, blankTarget, field, blankCell.
void AllocateAppState(AppState& state);

}  // namespace quenbo
