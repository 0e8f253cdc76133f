#include "session/ranking_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "model/byte_text.h"
#include "model/catalogue.h"
#include "model/ranking_record.h"
#include "session/ranking_table.h"
#include "support/fake_platform.h"

namespace quenbo {
namespace {

using testing::FakeApp;

const std::filesystem::path kRankingFile = "/quenbo/ranking.scfg";
const Text kPassword = QUENBO_RANKING_PASSWORD;

Text Line(int slot, const RankEntry& entry) {
  return std::to_string(slot) + "=" + FormatRankRecord(entry) + "\r\n";
}

void ExpectSameEntry(const RankEntry& actual, const RankEntry& expected) {
  EXPECT_EQ(actual.name, expected.name);
  EXPECT_EQ(actual.score, expected.score);
  EXPECT_EQ(actual.gameTitle, expected.gameTitle);
  EXPECT_EQ(actual.honorific, expected.honorific);
}

class RankingPersistence : public ::testing::Test {
 protected:
  RankingPersistence() { InitCatalogue(app.state.games); }

  void StoreFile(const std::string& plaintext) {
    fake.sealedFiles[kRankingFile] = {kPassword, plaintext};
  }
  const std::string& StoredFile() { return fake.sealedFiles.at(kRankingFile).second; }
  // What a restart finds: a new program that loads the file this one left.
  RankingTable Reloaded() {
    FakeApp next;
    next.platform.sealedFiles = fake.sealedFiles;
    LoadRankings(next.app);
    return next.app.state.rankings;
  }
  void Place(int game, const RankEntry& entry) { ASSERT_NE(PlaceNewEntry(app, game, entry), 0); }

  FakeApp program;
  testing::FakePlatform& fake = program.platform;
  App& app = program.app;
  RankingTable& rankings = app.state.rankings;
};

TEST_F(RankingPersistence, TheFileIsBesideTheProgramUnderATwoLetterPassword) {
  const RankEntry entry{"abc", 120, "快枪射击", "菜鸟"};
  Place(1, entry);
  EXPECT_EQ(SaveRankings(app), FileFault::None);
  ASSERT_EQ(fake.sealedFiles.size(), 1u);
  EXPECT_EQ(fake.sealedFiles.begin()->first, kRankingFile);
  const Text& password = fake.sealedFiles.begin()->second.first;
  ASSERT_EQ(password.size(), 2u);
  EXPECT_TRUE(std::islower(password[0]) && std::islower(password[1]));
  EXPECT_EQ(StoredFile(), "[GAME]\r\n" + Line(1, entry));
}

TEST_F(RankingPersistence, EachNewKeyGoesBeforeTheFilesLastLine) {
  const RankEntry first{"a", 300, "快枪射击", "快枪手"};
  const RankEntry second{"b", 200, "快枪射击", "枪手"};
  const RankEntry third{"c", 100, "快枪射击", "菜鸟"};
  Place(1, first);
  Place(1, second);
  Place(1, third);
  SaveRankings(app);
  EXPECT_EQ(StoredFile(), "[GAME]\r\n" + Line(2, second) + Line(3, third) + Line(1, first));

  const RankEntry fourth{"d", 50, "快枪射击", "菜鸟"};
  Place(1, fourth);
  SaveRankings(app);
  EXPECT_EQ(StoredFile(),
            "[GAME]\r\n" + Line(2, second) + Line(3, third) + Line(4, fourth) + Line(1, first));
}

TEST_F(RankingPersistence, ARunWithoutEntriesWritesNothing) {
  LoadRankings(app);
  rankings[1][1] = {"shown only", 5, "快枪射击", "菜鸟"};  // not placed by a game of this run
  SaveRankings(app);
  EXPECT_TRUE(fake.sealedFiles.empty());
  // Not even the lock file: a start only reads.
  for (const std::string& operation : fake.fileLog) EXPECT_EQ(operation.rfind("read", 0), 0u);
}

// A list with gaps in the file loads closed up, its entries from place 1 on.
TEST_F(RankingPersistence, TheFourListsSurviveARestart) {
  const RankEntry old{"old", 50, "快枪射击", "菜鸟"};
  const RankEntry mines{"m", -7, "经典扫雷", "菜鸟"};
  StoreFile("[GAME]\r\n" + Line(1, old) + Line(10, old) + Line(35, mines));
  LoadRankings(app);
  Place(2, {"num", 7, "数字推测", ""});
  Place(3, {"一二三四五六七八九", 500, "换位猜物", "铁算盘"});
  Place(3, {"x y ", 400, "换位猜物", "小机灵"});
  Place(3, {"z", 400, "换位猜物", "小机灵"});
  rankings[5][1] = {"never", 9, "t", "h"};  // a row without a game is not saved
  SaveRankings(app);

  ExpectSameEntry(rankings[1][2], old);
  ExpectSameEntry(rankings[3][2], {"x y ", 400, "换位猜物", "小机灵"});
  ExpectSameEntry(rankings[3][3], {"z", 400, "换位猜物", "小机灵"});
  ExpectSameEntry(rankings[4][1], mines);
  const RankingTable loaded = Reloaded();
  for (int game = 1; game <= kRankingRows; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      SCOPED_TRACE(std::to_string(game) + "/" + std::to_string(place));
      ExpectSameEntry(loaded[game][place],
                      game <= kGameCount ? rankings[game][place] : RankEntry{});
    }
  }
}

TEST_F(RankingPersistence, LoadingTakesEverySlotAndShowsEachListFromItsFirstPlace) {
  const RankEntry kept{"abc", 120, "快枪射击", "菜鸟"};
  StoreFile("[GAME]\r\n" + Line(1, kept) + Line(5, kept) + "12=" + FormatRankRecord(kept) + "\r\n" +
            Line(41, kept) + "7=" + Text(20, ' ') + Text(16, ' ') + "      40" + "\r\n" +
            "13=a=b\r\n");
  rankings[1][2] = {"stale", 99, "t", "h"};  // every slot is replaced, even by an empty entry
  LoadRankings(app);

  ExpectSameEntry(rankings[1][1], kept);
  ExpectSameEntry(rankings[1][2], kept);
  ExpectSameEntry(rankings[2][1], kept);
  ExpectSameEntry(rankings[5][1], kept);
  // A name of blanks loads as a free place, its score gone with it; a value holding "="
  // cannot be read: the place loads free.
  for (int place = 3; place <= kRankingPlaces; ++place) ExpectSameEntry(rankings[1][place], {});
  for (int place = 2; place <= kRankingPlaces; ++place) ExpectSameEntry(rankings[2][place], {});
}

// Before the window exists the platform is told which file the load will read, and with which
// password, so it can start on its key; that file is not read and nothing is loaded then (the
// data folder is only looked into for a file kept there).
TEST_F(RankingPersistence, PreparingNamesWhatTheLoadReadsAndLoadsNothing) {
  const RankEntry kept{"abc", 120, "快枪射击", "菜鸟"};
  StoreFile("[GAME]\r\n" + Line(1, kept));
  PrepareRankings(app);
  EXPECT_EQ(fake.fileLog,
            (std::vector<std::string>{"prepare /quenbo/ranking.scfg"}));
  EXPECT_EQ(fake.preparedPasswords,
            (std::map<std::filesystem::path, Text>{{kRankingFile, kPassword}}));
  EXPECT_TRUE(rankings[1][1].name.empty());

  fake.fileLog.clear();
  LoadRankings(app);
  ASSERT_FALSE(fake.fileLog.empty());
  for (const std::string& read : fake.fileLog) EXPECT_EQ(read, "read /quenbo/ranking.scfg");
  ExpectSameEntry(rankings[1][1], kept);
}

TEST_F(RankingPersistence, LinesOnceWrittenStayAndAFreedPlaceLosesItsEntry) {
  const RankEntry old{"old", 10, "快枪射击", "菜鸟"};
  StoreFile("[GAME]\r\n" + Line(5, old) + Line(41, old) + Line(1, old));
  LoadRankings(app);
  const RankEntry added{"new", 20, "快枪射击", "菜鸟"};
  Place(1, added);
  rankings[5][1] = {"changed", 30, "t", "h"};
  SaveRankings(app);
  // The old entries close up below the new one; the line of the now free place 5 no longer
  // holds an entry, and that of row 5 stays as it was.
  EXPECT_EQ(StoredFile(), "[GAME]\r\n" + Line(5, {}) + Line(41, old) + Line(2, old) +
                              Line(3, old) + Line(1, added));
}

TEST_F(RankingPersistence, NamesThatCouldNotBeReadBackAreMendedAtEntry) {
  struct Case {
    const char* what;
    std::vector<Text> typed;  // the answers the prompt gets, the last one kept
    Text stored;
  };
  const std::vector<Case> cases = {
      {"a name of blanks is asked again", {" ", "a=b"}, "a＝b"},
      {"line breaks and tabs become spaces",
       {Text("x\r\r\ny\tz\0w", 9)},
       Text("x   y z w")},
      {"a name of control characters only is blank", {"\r\n\t", "ok"}, "ok"},
      {"full-width spaces are blank", {"\xA1\xA1\xA1\xA1", " \xA1\xA1 ", "名字"}, "名字"},
      {"a full-width space inside a name stays", {"\xA1\xA1名"}, "\xA1\xA1名"},
  };
  std::int32_t score = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake.inputPrompts.clear();
    app.state.playerName.clear();
    for (const Text& answer : c.typed) fake.inputs.push_back({InputResult::Confirmed, answer, 0});
    app.state.currentGame = kShootingGame;
    app.state.score = ++score;
    EnterRanking(app);

    const RankingTable loaded = Reloaded();
    EXPECT_EQ(loaded[1][1].name, TrimLeadingSpaces(c.stored));
    EXPECT_EQ(loaded[1][1].score, score);
    EXPECT_EQ(fake.inputPrompts.size(), c.typed.size());
    EXPECT_EQ(StoredFile().find('\t'), std::string::npos);
    EXPECT_EQ(StoredFile().find('\0'), std::string::npos);
  }
}

}  // namespace
}  // namespace quenbo
