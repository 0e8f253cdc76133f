#include "rankings/ranking_table.h"

#include <string>

#include "audio/sounds.h"
#include "rankings/byte_text.h"

namespace quenbo {

namespace {

constexpr std::size_t kNameBytes = 18;

// The first place whose score the new score beats; 0 when it earns none. Free places hold 0.
int PlaceEarned(const OneBased<RankEntry, kRankingPlaces>& row, std::int32_t score) {
  for (int place = 1; place <= kRankingPlaces; ++place) {
    if (row[place].score < score) return place;
  }
  return 0;
}

// A name must survive the ranking file: "=" would make its line unreadable, so it becomes the
// full-width "＝"; the cut keeps double-byte characters whole.
Text StorableName(const Text& typed) {
  Text name;
  for (char byte : typed) name += byte == '=' ? Text("＝") : Text(1, byte);
  return CutWithoutSplitting(name, kNameBytes);
}

// Asks until a name with more than blanks is given: a blank name would load as a free place.
void AskPlayerName(App& app, const Text& gameTitle) {
  const Text prompt = "您以跻身" + gameTitle + "排行榜，恭喜！\r\n请输入您的大名，以供载入史册！";
  do {
    app.ui.InputText(prompt, "载入史册", app.state.playerName);
  } while (IsBlank(app.state.playerName));
  app.state.playerName = StorableName(app.state.playerName);
}

Text HonorificFor(const GameRecord& game, std::int32_t score) {
  for (int i = 1; i <= 5; ++i) {
    if (score >= game.rankThresholds[i]) return game.rankTitles[i];
  }
  return "菜鸟";
}

}  // namespace

void EnterRanking(App& app) {
  AppState& state = app.state;
  const GameRecord& game = state.games[state.currentGame];
  auto& row = state.rankings[state.currentGame];
  const int place = PlaceEarned(row, state.score);
  if (place == 0) return;

  AskPlayerName(app, game.title);
  for (int below = kRankingPlaces; below > place; --below) row[below] = row[below - 1];
  row[place] =
      RankEntry{state.playerName, state.score, game.title, HonorificFor(game, state.score)};
  ShowRanking(app);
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
