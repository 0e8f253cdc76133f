#pragma once

#include <cstdint>

#include "session/app.h"

namespace quenbo {

// Offers the finished game's score a place in the current game's top ten; a new entry is saved
// at once.
void EnterRanking(App& app);
// Shows the current game's top ten in a message box, after the "ranking" cue.
void ShowRanking(App& app);

// The first place whose score the new score beats, free places holding their stored score;
// 0 when the score earns none. Among equal scores the older entry stands higher.
int PlaceEarned(const RankRow& row, std::int32_t score);
// Moves the entries from the place on down by one, the last one dropping off, and puts the
// entry at the place.
void InsertAtPlace(RankRow& row, int place, const RankEntry& entry);
// Places an entry of this run in the game's list by the rules above and keeps it for the next
// save; the place taken, or 0 when it earns none.
int PlaceNewEntry(App& app, int game, const RankEntry& entry);

}  // namespace quenbo
