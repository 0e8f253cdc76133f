/*
 * Connects the session to the ranking store, with app.state.rankings as the table that loading,
 * placing and saving work on. A finished game's place is first claimed into app.placeAwaitingName
 * by ClaimEarnedPlace. EnterRanking then asks for a name, places the entry, saves at once and
 * shows the list, while KeepPlaceAwaitingName places a claim with whatever name is at hand when
 * the window closes first. Both paths clear the claim before placing it.
 */
#include "session/ranking_table.h"

#include <optional>
#include <string>

#include "model/byte_text.h"
#include "model/top_ten.h"
#include "session/sounds.h"

namespace quenbo {

namespace {

// Asks until a name with more than blanks is given. A control character (a pasted line break
// or tab) would split the name's line in the ranking file, so each becomes a space first.
void AskPlayerName(App& app, const Text& gameTitle) {
  const Text prompt = "您以跻身" + gameTitle + "排行榜，恭喜！\r\n请输入您的大名，以供载入史册！";
  do {
    app.ui.InputText(prompt, "载入史册", app.state.playerName);
    app.state.playerName = ControlCharactersAsSpaces(app.state.playerName);
  } while (IsBlankName(app.state.playerName));
  // StorableName runs only after the loop, so the blank check sees the name as typed, with control
  // characters turned into spaces.
  app.state.playerName = StorableName(app.state.playerName);
}

Text FaultReason(FileFault fault) {
  switch (fault) {
    case FileFault::DiskFull: return "磁盘空间已满";
    case FileFault::NoPermission: return "没有写入排行榜文件夹的权限";
    case FileFault::ReadOnly: return "排行榜所在的磁盘是只读的";
    case FileFault::Busy: return "另一个 Quenbo 窗口正在保存排行榜";
    // None and Other, and any value not listed, since the switch has no default, fall through to
    // the general reason below.
    case FileFault::None:
    case FileFault::Other: break;
  }
  return "系统拒绝写入排行榜文件";
}

}  // namespace

void PrepareRankings(App& app) { app.rankingStore.Prepare(); }

void LoadRankings(App& app) { app.rankingStore.Load(app.state.rankings); }

FileFault SaveRankings(App& app) { return app.rankingStore.Save(app.state.rankings); }

FileFault SaveRankingsAtClose(App& app) {
  return app.rankingStore.SaveAtClose(app.state.rankings);
}

void TellRankingNotices(App& app) {
  // Each pass takes the oldest notice, until the store returns none, so notices are shown in the
  // order they were queued.
  while (const std::optional<Text> notice = app.rankingStore.TakeOldestNotice()) {
    app.ui.ShowMessage(*notice);
  }
}

Text UnsavedRankingsNotice(FileFault fault) {
  return "排行榜未能保存：" + FaultReason(fault) +
         "。\r\n原来的排行榜文件完好无损，下次保存时会再试一次。";
}

int PlaceNewEntry(App& app, int game, const RankEntry& entry) {
  return app.rankingStore.Place(app.state.rankings, game, entry);
}

void ClaimEarnedPlace(App& app) {
  const AppState& state = app.state;
  const GameRecord& game = state.games[state.currentGame];
  // A result of 0 means no place is earned: nothing is claimed, so EnterRanking returns without
  // asking for a name.
  if (PlaceEarned(state.rankings[state.currentGame], state.score) == 0) return;
  // The entry's name is left empty here and is filled in by EnterRanking or KeepPlaceAwaitingName.
  app.placeAwaitingName =
      GameEntry{state.currentGame, {{}, state.score, game.title, HonorificFor(game, state.score)}};
}

void EnterRanking(App& app) {
  // A place already claimed is kept as it is and is not claimed again from the current score.
  if (!app.placeAwaitingName) ClaimEarnedPlace(app);
  if (!app.placeAwaitingName) return;
  AskPlayerName(app, app.state.games[app.placeAwaitingName->game].title);
  GameEntry earned = *app.placeAwaitingName;
  // Clearing the claim before placing means a later KeepPlaceAwaitingName finds nothing and does
  // not place the entry a second time.
  app.placeAwaitingName.reset();
  earned.entry.name = app.state.playerName;
  PlaceNewEntry(app, earned.game, earned.entry);
  // Saved before anything else can happen: the program may be ended at any moment.
  const FileFault saved = SaveRankings(app);
  ShowRanking(app);
  // The failure notice follows the list, so the ranking is shown first; the store's notices come
  // after both.
  if (saved != FileFault::None) app.ui.ShowMessage(UnsavedRankingsNotice(saved));
  TellRankingNotices(app);
}

void KeepPlaceAwaitingName(App& app) {
  if (!app.placeAwaitingName) return;
  GameEntry earned = *app.placeAwaitingName;
  app.placeAwaitingName.reset();
  // Text in an open input box takes precedence; with no box open, the last name given is used.
  const Text typed =
      ControlCharactersAsSpaces(app.ui.TextOfOpenInputBox().value_or(app.state.playerName));
  earned.entry.name = IsBlankName(typed) ? Text("无名氏") : StorableName(typed);
  PlaceNewEntry(app, earned.game, earned.entry);
}

void ShowRanking(App& app) {
  const AppState& state = app.state;
  const auto& row = state.rankings[state.currentGame];
  Text list;
  // Places are read from index 1 up to kRankingPlaces. Places with an empty name are skipped
  // without renumbering, so each shown line keeps its own place number.
  for (int place = 1; place <= kRankingPlaces; ++place) {
    const RankEntry& entry = row[place];
    if (entry.name.empty()) continue;
    // PadRight sets each field to a fixed width of 4, 20, 10 and 10, so the columns line up from
    // line to line.
    list += PadRight(std::to_string(place) + "、", 4) + PadRight(entry.name + "：", 20) +
            PadRight(std::to_string(entry.score) + "分；", 10) +
            PadRight(entry.honorific + "。", 10) + "\r\n";
  }
  PlayCue(app, "ranking");
  app.ui.ShowMessage("以下为" + state.games[state.currentGame].title + "的排行榜：\r\n" + list);
}

}  // namespace quenbo
