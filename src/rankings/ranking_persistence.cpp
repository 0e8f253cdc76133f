#include "rankings/ranking_persistence.h"

namespace quenbo {

void LoadRankings(App&) {}
void SaveRankings(App&) {}

}  // namespace quenbo
