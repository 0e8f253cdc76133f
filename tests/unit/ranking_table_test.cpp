/*
 * Tests how a score enters the current game's ranking list and how that list is shown. The fixture
 * selects a game and fills its row, writing the same entries to the sealed ranking file, since a
 * new entry is saved into what the file holds. Queued answers feed the name prompt. EnterRanking
 * finds the place, asks for a name until one is given, and stores the entry with the game title
 * and honorific. It then plays the "ranking" cue and shows the list. ShowRanking builds one
 * message with a line for each used place.
 */
#include "session/ranking_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/catalogue.h"
#include "model/ranking_record.h"
#include "support/fake_platform.h"

namespace quenbo {
namespace {

using testing::FakeApp;
using Places = std::vector<std::pair<Text, std::int32_t>>;  // name and score, from place 1

Text Spaces(std::size_t count) { return Text(count, ' '); }

class Ranking : public ::testing::Test {
 protected:
  // Every test starts on the shooting game unless it selects another.
  Ranking() { SelectGame(kShootingGame); }

  // The catalogue is set up again on each selection, so the game titles used in entries and
  // headings are present.
  void SelectGame(int game) {
    InitCatalogue(app.state.games);
    app.state.currentGame = game;
  }
  // The current game's row; places are indexed from 1 to kRankingPlaces.
  RankRow& Row() { return app.state.rankings[app.state.currentGame]; }
  // The list as loaded from the ranking file: the file holds it too, as a new entry is saved
  // into what the file holds.
  void Fill(const Places& places) {
    // Clearing the row first leaves every place past the given list free.
    Row() = {};
    Text file = "[GAME]\r\n";
    for (std::size_t i = 0; i < places.size(); ++i) {
      const int place = static_cast<int>(i) + 1;
      Row()[place] = {places[i].first, places[i].second, "快枪射击", "枪手"};
      // Each entry is written under its slot number, so for the shooting game place 1 goes under
      // the number SlotOf gives for row kShootingGame.
      file += std::to_string(SlotOf({app.state.currentGame, place})) + "=" +
              FormatRankRecord(Row()[place]) + "\r\n";
    }
    fake.sealedFiles["/quenbo/ranking.scfg"] = {QUENBO_RANKING_PASSWORD, file};
  }
  // An empty list, in the table and in the file.
  void ClearRow() { Fill({}); }
  // Free places (empty names) are skipped, so the result lists the used places in place order.
  Places Used() {
    Places used;
    for (int place = 1; place <= kRankingPlaces; ++place) {
      if (!Row()[place].name.empty()) used.emplace_back(Row()[place].name, Row()[place].score);
    }
    return used;
  }
  // Queues one answer for the next prompt.
  void Answer(const Text& name, InputResult result = InputResult::Confirmed) {
    fake.inputs.push_back({result, name, 0});
  }
  void Enter(std::int32_t score) {
    app.state.score = score;
    EnterRanking(app);
  }

  FakeApp program;
  testing::FakePlatform& fake = program.platform;
  App& app = program.app;
};

// Each entry is named after its score, so 100 becomes "p100".
Places Scores(std::initializer_list<std::int32_t> scores) {
  Places places;
  for (std::int32_t score : scores) places.emplace_back("p" + std::to_string(score), score);
  return places;
}

Places Join(Places first, const Places& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A score needs to be above 0 and strictly above the score it would displace. A tie ranks below
// the earlier entry, so 100 against 300, 200, 100, 50 lands at place 4. In a full list, place 10
// falls off.
TEST_F(Ranking, AScoreTakesThePlaceBelowEveryScoreItDoesNotBeat) {
  struct Case {
    const char* what;
    Places before;
    std::int32_t score;
    Places after;  // empty: no place earned
  };
  const Places full = Scores({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  const std::vector<Case> cases = {
      {"first entry of an empty list", {}, 1, {{"new", 1}}},
      {"zero against an empty list", {}, 0, {}},
      {"negative against an empty list", {}, -5, {}},
      {"equal to place 3 goes below it",
       Scores({300, 200, 100, 50}),
       100,
       {{"p300", 300}, {"p200", 200}, {"p100", 100}, {"new", 100}, {"p50", 50}}},
      {"full list, equal to place 10", full, 10, {}},
      {"full list, just above place 10", full, 15,
       Join(Scores({100, 90, 80, 70, 60, 50, 40, 30, 20}), {{"new", 15}})},
      {"full list, new best", full, 500,
       Join({{"new", 500}}, Scores({100, 90, 80, 70, 60, 50, 40, 30, 20}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(c.before);
    fake.ClearLog();
    // Queued answers are cleared because a case that earns no place consumes none, and a leftover
    // would feed the next case.
    fake.inputs.clear();
    Answer("new");
    Enter(c.score);
    if (c.after.empty()) {
      EXPECT_EQ(Used(), c.before);
      // A score without a place logs nothing at all.
      EXPECT_TRUE(fake.log.empty()) << "no prompt, cue or list for a score without a place";
    } else {
      EXPECT_EQ(Used(), c.after);
      EXPECT_EQ(fake.Entries("input").size(), 1u);
      EXPECT_EQ(fake.Cues(), std::vector<std::string>{"ranking"});
    }
  }
}

// The honorific is the highest one whose threshold the score reaches: 3000 gives "枪神", 2999 gives
// "枪王" and 199 gives "菜鸟". The number game gives none.
TEST_F(Ranking, TheNewEntryCarriesTheGameTitleAndTheBestHonorificItsScoreEarns) {
  struct Case {
    int game;
    std::int32_t score;
    Text honorific;
  };
  const std::vector<Case> cases = {
      {kShootingGame, 3000, "枪神"}, {kShootingGame, 2999, "枪王"}, {kShootingGame, 200, "枪手"},
      {kShootingGame, 199, "菜鸟"},  {kSwapGame, 1000, "神猜手"},   {kMineGame, 3500, "雷神"},
      {kMineGame, 3000, "雷王"},     {kMineGame, 1, "菜鸟"},        {kNumberGame, 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " " + std::to_string(c.score));
    SelectGame(c.game);
    ClearRow();
    Answer("abc");
    Enter(c.score);
    EXPECT_EQ(Row()[1].honorific, c.honorific);
    EXPECT_EQ(Row()[1].gameTitle, app.state.games[c.game].title);
    EXPECT_EQ(Row()[1].score, c.score);
  }
}

// A cancel, an empty confirm and a name of blanks each bring the prompt back. The logged prefill
// shows that each prompt is preset with the answer before it, even the rejected blanks.
TEST_F(Ranking, ThePromptReturnsUntilANameIsGiven) {
  Answer("", InputResult::Cancelled);
  Answer("", InputResult::Confirmed);
  Answer("   ");  // a name of blanks would load back as a free place
  Answer("abc");
  Enter(120);

  const Text prompt = "您以跻身快枪射击排行榜，恭喜！\r\n请输入您的大名，以供载入史册！";
  EXPECT_EQ(fake.inputPrompts, std::vector<Text>(4, prompt));
  EXPECT_EQ(fake.Entries("input"), (std::vector<std::string>{"载入史册 []", "载入史册 []",
                                                             "载入史册 []", "载入史册 [   ]"}));
  EXPECT_EQ(Row()[1].name, "abc");
  EXPECT_EQ(app.state.playerName, "abc");
}

// A cancel on the second prompt keeps the remembered name. The later, higher 130 goes above 120.
TEST_F(Ranking, TheLastNamePrefillsThePromptAndACancelKeepsIt) {
  Answer("abc");
  Enter(120);
  Answer("", InputResult::Cancelled);
  Enter(130);

  EXPECT_EQ(fake.Entries("input"), (std::vector<std::string>{"载入史册 []", "载入史册 [abc]"}));
  EXPECT_EQ(Used(), (Places{{"abc", 130}, {"abc", 120}}));
}

// Names are cut to at most 18 bytes. With 17 one-byte letters, 中 would take bytes 18 and 19, so it
// is dropped. "=" becomes the two-byte full-width sign before the cut, so "abcdefghijklmnopq="
// would reach 19 bytes and loses the sign.
TEST_F(Ranking, NamesAreCutTo18BytesWithoutSplittingACharacter) {
  struct Case {
    Text typed;
    Text stored;
  };
  const std::vector<Case> cases = {
      {"abcdefghijklmnopq中文", "abcdefghijklmnopq"},  // 中 straddles byte 18
      {"abcdefghijklmnop中x", "abcdefghijklmnop中"},
      {"一二三四五六七八九十", "一二三四五六七八九"},
      {"short", "short"},
      // "=" would make the record unreadable; the full-width sign looks the same to a player.
      {"a=x", "a\xA3\xBDx"},
      {"==", "＝＝"},
      {"abcdefghijklmnopq=", "abcdefghijklmnopq"},
      {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqr"},  // the next prompt shows this
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ClearRow();
    app.state.playerName.clear();
    Answer(c.typed);
    Enter(50);
    EXPECT_EQ(Row()[1].name, c.stored);
    EXPECT_EQ(app.state.playerName, c.stored);
  }
  // The stored, cut name is what prefills the next prompt.
  fake.ClearLog();
  Answer("", InputResult::Cancelled);
  Enter(60);
  EXPECT_EQ(fake.Entries("input"), std::vector<std::string>{"载入史册 [abcdefghijklmnopqr]"});
}

// A line has four left-aligned columns padded with spaces: the place and "、" to 4 bytes, the name
// and "：" to 20, the score and "分；" to 10, and the honorific and "。" to 10. With "\r\n" that makes
// 46 bytes, and the cue plays before the message.
TEST_F(Ranking, TheListShowsEachUsedPlaceInFourColumnsAfterTheCue) {
  Fill({{"abc", 120}});
  Row()[1].honorific = "菜鸟";
  ShowRanking(app);

  const Text line = "1、" + Spaces(1) + "abc：" + Spaces(15) + "120分；" + Spaces(3) + "菜鸟。" +
                    Spaces(4) + "\r\n";
  EXPECT_EQ(line.size(), 46u);
  EXPECT_EQ(fake.log, (std::vector<std::string>{"wav ranking",
                                                "message 以下为快枪射击的排行榜：\r\n" + line}));
}

TEST_F(Ranking, TheListNumbersLinesByPlaceAndWidensForLongFields) {
  Row()[1] = {"a", 9, "快枪射击", "枪手"};
  Row()[2] = {"abcdefghijklmnopqrst", 123456789, "快枪射击", "快枪手"};
  Row()[5] = {"e", -3, "快枪射击", ""};
  Row()[7] = {"", 40, "快枪射击", "枪手"};  // a free place keeps its score but is not shown
  Row()[10] = {"j", 1, "快枪射击", "菜鸟"};
  ShowRanking(app);

  const Text expected =
      "以下为快枪射击的排行榜：\r\n"
      "1、 a：" +
      Spaces(17) + "9分；" + Spaces(5) + "枪手。" + Spaces(4) + "\r\n" +
      "2、 abcdefghijklmnopqrst：123456789分；快枪手。" + Spaces(2) + "\r\n" + "5、 e：" +
      Spaces(17) + "-3分；" + Spaces(4) + "。" + Spaces(8) + "\r\n" + "10、j：" + Spaces(17) +
      "1分；" + Spaces(5) + "菜鸟。" + Spaces(4) + "\r\n";
  EXPECT_EQ(fake.messages, std::vector<Text>{expected});
}

// An empty list still plays the cue and shows its heading.
TEST_F(Ranking, AnEmptyListShowsOnlyItsHeading) {
  SelectGame(kMineGame);
  ShowRanking(app);
  EXPECT_EQ(fake.messages, std::vector<Text>{"以下为经典扫雷的排行榜：\r\n"});
  EXPECT_EQ(fake.Cues(), std::vector<std::string>{"ranking"});
}

// Only the swap game's row gains an entry, and the list shown afterwards starts with it at place
// 1.
TEST_F(Ranking, OnlyTheCurrentGamesRowChanges) {
  SelectGame(kSwapGame);
  Answer("abc");
  Enter(10);
  for (int game = 1; game <= kRankingRows; ++game) {
    EXPECT_EQ(app.state.rankings[game][1].name.empty(), game != kSwapGame) << game;
  }
  EXPECT_EQ(fake.messages.back().rfind("以下为换位猜物的排行榜：\r\n1、 abc：", 0), 0u);
}

}  // namespace
}  // namespace quenbo
