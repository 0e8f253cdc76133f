#pragma once

#include <cstdint>

#include "model/game_record.h"
#include "model/rank_entry.h"
#include "model/text.h"

namespace quenbo {

// The rules of a game's top ten.

// The first place whose score the new score beats, free places holding their stored score;
// 0 when the score earns none. Among equal scores the older entry stands higher.
int PlaceEarned(const RankRow& row, std::int32_t score);
// Moves the entries from the place on down by one, the last one dropping off, and puts the
// entry at the place.
void InsertAtPlace(RankRow& row, int place, const RankEntry& entry);

// The title the score earns in the game: the first of its five thresholds it reaches.
Text HonorificFor(const GameRecord& game, std::int32_t score);

// A list as read from a file, which another program may have written: the named entries best
// first (equal scores in the order read), control characters in names shown as spaces, and
// entries without a name (or with blanks only) as free places after them.
void TidyReadRow(RankRow& row);

// Nothing but ASCII and full-width spaces: such a name would load as a free place.
bool IsBlankName(const Text& name);
// A name as the ranking file can keep it: "=" would make its line unreadable, so it becomes
// the full-width "＝"; the cut to 18 bytes keeps double-byte characters whole.
Text StorableName(const Text& typed);

}  // namespace quenbo
