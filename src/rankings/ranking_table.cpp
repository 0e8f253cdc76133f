#include "rankings/ranking_table.h"

namespace quenbo {

void EnterRanking(App&) {}
void ShowRanking(App&) {}

}  // namespace quenbo
