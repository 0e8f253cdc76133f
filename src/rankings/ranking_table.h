#pragma once

#include "app/app.h"

namespace quenbo {

// Offers the finished game's score a place in the current game's top ten.
void EnterRanking(App& app);
// Shows the current game's top ten in a message box, after the "ranking" cue.
void ShowRanking(App& app);

}  // namespace quenbo
