#include "session/ranking_table.h"

#include <string>

#include "session/sounds.h"
#include "model/byte_text.h"
#include "store/ranking_persistence.h"

namespace quenbo {

namespace {

constexpr std::size_t kNameBytes = 18;
const Text kFullWidthSpace = "\xA1\xA1";  // U+3000 in GBK

// Nothing but ASCII and full-width spaces: such a name would load as a free place.
bool IsBlankName(const Text& name) {
  for (std::size_t at = 0; at < name.size();) {
    if (name[at] == ' ') {
      ++at;
    } else if (name.compare(at, kFullWidthSpace.size(), kFullWidthSpace) == 0) {
      at += kFullWidthSpace.size();
    } else {
      return false;
    }
  }
  return true;
}

// A name must survive the ranking file: "=" would make its line unreadable, so it becomes the
// full-width "＝"; the cut keeps double-byte characters whole.
Text StorableName(const Text& typed) {
  Text name;
  for (char byte : typed) name += byte == '=' ? Text("＝") : Text(1, byte);
  return CutWithoutSplitting(name, kNameBytes);
}

// Asks until a name with more than blanks is given. A control character (a pasted line break
// or tab) would split the name's line in the ranking file, so each becomes a space first.
void AskPlayerName(App& app, const Text& gameTitle) {
  const Text prompt = "您以跻身" + gameTitle + "排行榜，恭喜！\r\n请输入您的大名，以供载入史册！";
  do {
    app.ui.InputText(prompt, "载入史册", app.state.playerName);
    app.state.playerName = ControlCharactersAsSpaces(app.state.playerName);
  } while (IsBlankName(app.state.playerName));
  app.state.playerName = StorableName(app.state.playerName);
}

Text HonorificFor(const GameRecord& game, std::int32_t score) {
  for (int i = 1; i <= 5; ++i) {
    if (score >= game.rankThresholds[i]) return game.rankTitles[i];
  }
  return "菜鸟";
}

}  // namespace

int PlaceEarned(const RankRow& row, std::int32_t score) {
  for (int place = 1; place <= kRankingPlaces; ++place) {
    if (row[place].score < score) return place;
  }
  return 0;
}

void InsertAtPlace(RankRow& row, int place, const RankEntry& entry) {
  for (int below = kRankingPlaces; below > place; --below) row[below] = row[below - 1];
  row[place] = entry;
}

int PlaceNewEntry(App& app, int game, const RankEntry& entry) {
  const int place = PlaceEarned(app.state.rankings[game], entry.score);
  if (place == 0) return 0;
  InsertAtPlace(app.state.rankings[game], place, entry);
  app.rankingFile.unsaved.push_back({game, entry});
  return place;
}

void EnterRanking(App& app) {
  AppState& state = app.state;
  const GameRecord& game = state.games[state.currentGame];
  if (PlaceEarned(state.rankings[state.currentGame], state.score) == 0) return;

  AskPlayerName(app, game.title);
  PlaceNewEntry(app, state.currentGame,
                {state.playerName, state.score, game.title, HonorificFor(game, state.score)});
  // Saved before anything else can happen: the program may be ended at any moment.
  const FileFault saved = SaveRankings(app);
  ShowRanking(app);
  if (saved != FileFault::None) app.ui.ShowMessage(UnsavedRankingsNotice(saved));
  TellRankingNotices(app);
}

void ShowRanking(App& app) {
  const AppState& state = app.state;
  const auto& row = state.rankings[state.currentGame];
  Text list;
  for (int place = 1; place <= kRankingPlaces; ++place) {
    const RankEntry& entry = row[place];
    if (entry.name.empty()) continue;
    list += PadRight(std::to_string(place) + "、", 4) + PadRight(entry.name + "：", 20) +
            PadRight(std::to_string(entry.score) + "分；", 10) +
            PadRight(entry.honorific + "。", 10) + "\r\n";
  }
  PlayCue(app, "ranking");
  app.ui.ShowMessage("以下为" + state.games[state.currentGame].title + "的排行榜：\r\n" + list);
}

}  // namespace quenbo
