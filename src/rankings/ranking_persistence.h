#pragma once

#include "app/app.h"

namespace quenbo {

// Lets the platform start the costly part of loading the rankings (deriving the file's key)
// while the window is still being built; LoadRankings then reads them as it always does.
void PrepareRankings(App& app);
// Fills the ranking table from the ranking file beside the executable.
void LoadRankings(App& app);
// Writes the four games' lists to the ranking file.
void SaveRankings(App& app);

}  // namespace quenbo
