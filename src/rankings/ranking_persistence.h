#pragma once

#include "app/app.h"

namespace quenbo {

// Fills the ranking table from the ranking file beside the executable.
void LoadRankings(App& app);
// Writes the four games' lists to the ranking file.
void SaveRankings(App& app);

}  // namespace quenbo
