#include "rankings/ranking_persistence.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "rankings/ranking_record.h"
#include "rankings/ranking_table.h"
#include "support/fake_platform.h"

namespace quenbo {
namespace {

using testing::FakeApp;

const std::filesystem::path kRankingFile = "/quenbo/ranking.scfg";
const Text kPassword = QUENBO_RANKING_PASSWORD;

class RankingPersistence : public ::testing::Test {
 protected:
  RankingPersistence() { InitCatalogue(app.state.games); }

  Text Line(int slot, const RankEntry& entry) {
    return std::to_string(slot) + "=" + FormatRankRecord(entry) + "\r\n";
  }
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

  FakeApp program;
  testing::FakePlatform& fake = program.platform;
  App& app = program.app;
  RankingTable& rankings = app.state.rankings;
};

void ExpectSameEntry(const RankEntry& actual, const RankEntry& expected) {
  EXPECT_EQ(actual.name, expected.name);
  EXPECT_EQ(actual.score, expected.score);
  EXPECT_EQ(actual.gameTitle, expected.gameTitle);
  EXPECT_EQ(actual.honorific, expected.honorific);
}

TEST_F(RankingPersistence, TheFileIsBesideTheProgramUnderATwoLetterPassword) {
  rankings[1][1] = {"abc", 120, "快枪射击", "菜鸟"};
  SaveRankings(app);
  ASSERT_EQ(fake.sealedFiles.size(), 1u);
  EXPECT_EQ(fake.sealedFiles.begin()->first, kRankingFile);
  const Text& password = fake.sealedFiles.begin()->second.first;
  ASSERT_EQ(password.size(), 2u);
  EXPECT_TRUE(std::islower(password[0]) && std::islower(password[1]));
  EXPECT_EQ(StoredFile(), "[GAME]\r\n" + Line(1, rankings[1][1]));
}

TEST_F(RankingPersistence, EachNewKeyGoesBeforeTheFilesLastLine) {
  const RankEntry first{"a", 300, "快枪射击", "快枪手"};
  const RankEntry second{"b", 200, "快枪射击", "枪手"};
  const RankEntry third{"c", 100, "快枪射击", "菜鸟"};
  rankings[1][1] = first;
  rankings[1][2] = second;
  rankings[1][3] = third;
  SaveRankings(app);
  EXPECT_EQ(StoredFile(), "[GAME]\r\n" + Line(2, second) + Line(3, third) + Line(1, first));

  const RankEntry fourth{"d", 50, "快枪射击", "菜鸟"};
  rankings[1][4] = fourth;
  SaveRankings(app);
  EXPECT_EQ(StoredFile(),
            "[GAME]\r\n" + Line(2, second) + Line(3, third) + Line(4, fourth) + Line(1, first));
}

TEST_F(RankingPersistence, ARunWithoutEntriesWritesNothing) {
  SaveRankings(app);
  EXPECT_TRUE(fake.sealedFiles.empty());
  for (const std::string& operation : fake.fileLog) EXPECT_NE(operation.rfind("write", 0), 0u);
}

TEST_F(RankingPersistence, TheFourListsSurviveARestartGapsIncluded) {
  rankings[1][1] = {"abc", 3000, "快枪射击", "枪神"};
  rankings[1][10] = {"ten", 1, "快枪射击", "菜鸟"};
  rankings[2][1] = {"num", 0, "数字推测", ""};
  rankings[3][1] = {"一二三四五六七八九", 500, "换位猜物", "铁算盘"};
  rankings[3][2] = {"x y ", 400, "换位猜物", "小机灵"};
  rankings[3][5] = {"five", 100, "换位猜物", "菜鸟"};
  rankings[4][3] = {"m", -7, "经典扫雷", "菜鸟"};
  rankings[5][1] = {"never", 9, "t", "h"};  // a row without a game is not saved
  SaveRankings(app);

  const RankingTable loaded = Reloaded();
  for (int game = 1; game <= kRankingRows; ++game) {
    for (int place = 1; place <= kRankingPlaces; ++place) {
      SCOPED_TRACE(std::to_string(game) + "/" + std::to_string(place));
      ExpectSameEntry(loaded[game][place],
                      game <= kGameCount ? rankings[game][place] : RankEntry{});
    }
  }
}

TEST_F(RankingPersistence, LoadingTakesEverySlotAsItComes) {
  const RankEntry kept{"abc", 120, "快枪射击", "菜鸟"};
  StoreFile("[GAME]\r\n" + Line(1, kept) + Line(5, kept) + "12=" + FormatRankRecord(kept) + "\r\n" +
            Line(41, kept) + "7=" + Text(20, ' ') + Text(16, ' ') + "      40" + "\r\n" +
            "13=a=b\r\n");
  rankings[1][2] = {"stale", 99, "t", "h"};  // every slot is replaced, even by an empty entry
  LoadRankings(app);

  ExpectSameEntry(rankings[1][1], kept);
  ExpectSameEntry(rankings[1][2], {});
  ExpectSameEntry(rankings[1][5], kept);
  ExpectSameEntry(rankings[2][2], kept);
  ExpectSameEntry(rankings[5][1], kept);
  // A name of blanks loads as a free place whose score still stands.
  ExpectSameEntry(rankings[1][7], {"", 40, "", ""});
  // A value holding "=" cannot be read: the place loads free.
  ExpectSameEntry(rankings[2][3], {});
}

// Before the window exists the platform is told which file the load will read, and with which
// password, so it can start on its key; nothing is read or loaded then.
TEST_F(RankingPersistence, PreparingNamesWhatTheLoadReadsAndLoadsNothing) {
  const RankEntry kept{"abc", 120, "快枪射击", "菜鸟"};
  StoreFile("[GAME]\r\n" + Line(1, kept));
  PrepareRankings(app);
  EXPECT_EQ(fake.fileLog, std::vector<std::string>{"prepare /quenbo/ranking.scfg"});
  EXPECT_EQ(fake.preparedPasswords,
            (std::map<std::filesystem::path, Text>{{kRankingFile, kPassword}}));
  EXPECT_TRUE(rankings[1][1].name.empty());

  fake.fileLog.clear();
  LoadRankings(app);
  ASSERT_FALSE(fake.fileLog.empty());
  for (const std::string& read : fake.fileLog) EXPECT_EQ(read, "read /quenbo/ranking.scfg");
  ExpectSameEntry(rankings[1][1], kept);
}

TEST_F(RankingPersistence, LinesOnceWrittenStayUntilReplaced) {
  const RankEntry old{"old", 10, "快枪射击", "菜鸟"};
  const Text untouched = "[GAME]\r\n" + Line(5, old) + Line(41, old);
  StoreFile(untouched + Line(1, old));
  LoadRankings(app);
  rankings[1][1] = {"new", 20, "快枪射击", "菜鸟"};
  rankings[1][5] = {};
  rankings[5][1] = {"changed", 30, "t", "h"};
  SaveRankings(app);
  EXPECT_EQ(StoredFile(), untouched + Line(1, rankings[1][1]));
}

TEST_F(RankingPersistence, AnUnreadableFileLoadsEmptyAndIsNeverOverwritten) {
  fake.sealedFiles[kRankingFile] = {"zz", "[GAME]\r\n1=precious\r\n"};
  LoadRankings(app);
  for (int place = 1; place <= kRankingPlaces; ++place)
    EXPECT_TRUE(rankings[1][place].name.empty());

  rankings[1][1] = {"abc", 120, "快枪射击", "菜鸟"};
  SaveRankings(app);
  EXPECT_EQ(fake.sealedFiles.at(kRankingFile),
            (std::pair<Text, std::string>{"zz", "[GAME]\r\n1=precious\r\n"}));
}

TEST_F(RankingPersistence, NamesThatCouldNotBeReadBackAreMendedAtEntry) {
  app.state.currentGame = kShootingGame;
  fake.inputs.push_back({InputResult::Confirmed, " ", 0});
  fake.inputs.push_back({InputResult::Confirmed, "a=b", 0});
  app.state.score = 120;
  EnterRanking(app);
  SaveRankings(app);

  const RankingTable loaded = Reloaded();
  EXPECT_EQ(loaded[1][1].name, "a＝b");
  EXPECT_EQ(loaded[1][1].score, 120);
  EXPECT_EQ(fake.inputPrompts.size(), 2u);
}

}  // namespace
}  // namespace quenbo
