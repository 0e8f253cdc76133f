#pragma once

#include "session/app.h"

namespace quenbo {

// The rankings are kept in ranking.scfg beside the program, or, when no file can be made
// there, in the user's data folder (a file left beside the program is carried over by the
// first save). Loading and saving take a lock on ranking.scfg.lock beside the file, so that
// programs running side by side take turns.

// Lets the platform start the costly part of loading the rankings (deriving the file's key)
// while the window is still being built; LoadRankings then reads them as it always does.
void PrepareRankings(App& app);

// Fills the ranking table from the ranking file. A file that cannot be read is kept aside
// under a new name and the player is to be told (TellRankingNotices); the next save starts a
// new file.
void LoadRankings(App& app);

// Writes this run's new entries: re-reads the lists in the file, places the entries in them by
// the ranking rules and replaces the file once. The table then shows the merged lists. Nothing
// is written when there is nothing new. On a failure the file stays as it was, the entries stay
// in the table and are tried again by the next save; the result says why.
FileFault SaveRankings(App& app);

// Shows, once each, what the player has yet to be told about the ranking file.
void TellRankingNotices(App& app);

// What the player is told when a save fails.
Text UnsavedRankingsNotice(FileFault fault);

}  // namespace quenbo
