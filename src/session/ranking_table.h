#pragma once

#include "model/rank_entry.h"
#include "ports/files.h"
#include "session/app.h"
#include "session/front_end.h"

namespace quenbo {

// Fills the ranking table from the ranking file.
void LoadRankings(App& app);
// Writes this run's new entries into the ranking file; the result says why it failed.
FileFault SaveRankings(App& app);
// The last save of the run: entries it cannot write are kept aside for the next start.
FileFault SaveRankingsAtClose(App& app);
// Shows, once each, what the player has yet to be told about the ranking file.
void TellRankingNotices(App& app);
// What the player is told when a save fails.
Text UnsavedRankingsNotice(FileFault fault);

// The finished game's score has earned a place in the current game's top ten: it is the
// player's from now on, kept even if the window closes before the player names it.
void ClaimEarnedPlace(App& app);
// Asks the player to name the place the score earned (claimed now, if not yet), and saves the
// new entry at once.
void EnterRanking(App& app);
// The window is closing before the player has named a place already earned: the place is kept
// with the name in the box (or the last name given, when no box is open yet), or "无名氏" when
// that holds only blanks.
void KeepPlaceAwaitingName(App& app);
// Shows the current game's top ten in a message box, after the "ranking" cue.
void ShowRanking(App& app);
// Places an entry of this run in the game's list by the ranking rules and keeps it for the
// next save; the place taken, or 0 when it earns none.
int PlaceNewEntry(App& app, int game, const RankEntry& entry);

}  // namespace quenbo
