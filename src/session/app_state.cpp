/*
 * Gives a fresh AppState its start shape by replacing the catalogue, rankings, target slots and
 * mine field.
 */
#include "session/app_state.h"

namespace quenbo {

void AllocateAppState(AppState& state) {
  state.games = Catalogue{};
  state.rankings = RankingTable{};
  state.shooting.targets = OneBased<TargetSlot, 5>{};
  state.shooting.blankTarget = TargetSlot{};
  state.mines.field = MineField(1);
  state.mines.blankCell = MineCell{};
}

}  // namespace quenbo
