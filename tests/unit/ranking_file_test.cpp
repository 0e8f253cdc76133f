// Where the rankings are kept and how a save meets the file as others left it: merging, the
// lock, failed writes, an unwritable program folder and a damaged file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/ranking_record.h"
#include "session/lifecycle.h"
#include "session/ranking_table.h"
#include "session/ranking_table.h"
#include "support/fake_platform.h"

namespace quenbo {
namespace {

using testing::FakeApp;
using Operations = std::vector<std::string>;
using Scores = std::vector<std::int32_t>;

// The file beside the program folder. Adding that folder to readOnlyFolders makes the program use
// kDataFile instead.
const std::filesystem::path kRankingFile = "/quenbo/ranking.scfg";
// The data folder's file, chosen when the program folder cannot be written or the program is
// installed.
const std::filesystem::path kDataFile = "/home/player/.local/share/quenbo/ranking.scfg";
// The name under which a damaged ranking file is set aside. When the name is taken, the tests
// expect suffixes -2, then -3.
const std::filesystem::path kDamagedFile = "/quenbo/ranking.scfg.damaged-20240131-235958";
// Sealed files are stored as a password and plaintext pair. The files stored under "zz" are the
// ones the tests expect to be treated as damaged.
const Text kPassword = QUENBO_RANKING_PASSWORD;

RankEntry Shooter(std::int32_t score) {
  // The name "p" plus the score keeps each entry distinct; the game title and rank text are fixed.
  return {Text("p").append(std::to_string(score)), score, "快枪射击", "菜鸟"};
}

// The plaintext of a file that holds the given shooting scores from place 1 on.
std::string ShootingFile(const Scores& scores) {
  // Writes places 1 to n in order, each line holding FormatRankRecord of one shooter.
  std::string file = "[GAME]\r\n";
  for (std::size_t i = 0; i < scores.size(); ++i) {
    file += std::to_string(i + 1) + "=" + FormatRankRecord(Shooter(scores[i])) + "\r\n";
  }
  return file;
}

class RankingFile : public ::testing::Test {
 protected:
  // The catalogue must be filled before any load. Choosing the shooting game makes EnterRanking
  // file entries under the shooting list.
  RankingFile() {
    InitCatalogue(app.state.games);
    app.state.currentGame = kShootingGame;
  }

  void Store(const std::filesystem::path& file, const std::string& plaintext,
             const Text& password = kPassword) {
    fake.sealedFiles[file] = {password, plaintext};
  }
  // The shooting scores a fresh program finds in the file.
  Scores FileScores(const std::filesystem::path& file = kRankingFile) {
    // A fresh program with only the disk state copied, so the result reflects what was written
    // rather than this program's memory. It also checks which file that program chose.
    FakeApp next;
    next.platform.sealedFiles = fake.sealedFiles;
    next.platform.readOnlyFolders = fake.readOnlyFolders;
    LoadRankings(next.app);
    EXPECT_EQ(next.app.rankingStore.ChosenFile(), file);
    return UsedScores(next.app.state.rankings[kShootingGame]);
  }
  // A place whose name is empty counts as unused; the scores come back in place order.
  static Scores UsedScores(const RankRow& row) {
    Scores scores;
    for (int place = 1; place <= kRankingPlaces; ++place) {
      if (!row[place].name.empty()) scores.push_back(row[place].score);
    }
    return scores;
  }
  // A game of this run that ends with the score and earns a place, named "new".
  void EndGameWith(std::int32_t score) {
    // The name is queued before EnterRanking, which asks for it because the score earns a place.
    fake.inputs.push_back({InputResult::Confirmed, "new", 0});
    app.state.score = score;
    EnterRanking(app);
  }
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const std::string& operation : fake.fileLog) {
      if (operation.rfind("write ", 0) == 0) writes.push_back(operation);
    }
    return writes;
  }

  FakeApp program;
  testing::FakePlatform& fake = program.platform;
  // fake and app are references into program and are declared after it, so they bind to an already
  // constructed object.
  App& app = program.app;
};

// In the last case the 9 loaded at start is not restored. The other program's full list plus the
// new 95 yields the top ten, and 10 falls off.
TEST_F(RankingFile, ASaveMergesItsNewEntriesIntoTheListsTheFileHoldsNow) {
  struct Case {
    const char* what;
    Scores atLoad;    // the file when this program started
    Scores meanwhile;  // the file as another program left it since
    Scores earned;     // entries of this program, in the order earned
    Scores after;      // the file and the table after the save
  };
  const Scores full = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
  const std::vector<Case> cases = {
      {"nobody else wrote", {50}, {50}, {70, 60}, {70, 60, 50}},
      {"another program added an entry", {}, {200}, {300, 100}, {300, 200, 100}},
      {"an equal score stands below the one already kept", {}, {100}, {100}, {100, 100}},
      {"the other program's entries push this one's down", {}, full, {85}, {100, 90, 85, 80, 70,
                                                                          60, 50, 40, 30, 20}},
      {"an entry the file has no place for is dropped", {}, full, {5}, full},
      {"an entry dropped meanwhile by the other program stays dropped",
       {9},
       {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
       {95},
       {100, 95, 90, 80, 70, 60, 50, 40, 30, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeApp run;
    InitCatalogue(run.app.state.games);
    run.platform.sealedFiles[kRankingFile] = {kPassword, ShootingFile(c.atLoad)};
    LoadRankings(run.app);
    // The file is replaced after loading and before any entry is earned, as if another program
    // saved in between. The save must merge into this newer content.
    run.platform.sealedFiles[kRankingFile] = {kPassword, ShootingFile(c.meanwhile)};
    for (std::int32_t score : c.earned) PlaceNewEntry(run.app, kShootingGame, Shooter(score));

    EXPECT_EQ(SaveRankings(run.app), FileFault::None);
    EXPECT_EQ(UsedScores(run.app.state.rankings[kShootingGame]), c.after) << "the table";
    // Copying the run's disk into the fixture lets FileScores read what the save produced.
    fake.sealedFiles = run.platform.sealedFiles;
    EXPECT_EQ(FileScores(), c.after) << "the file";
    EXPECT_FALSE(run.app.rankingStore.HasUnsavedEntries());
  }
}

TEST_F(RankingFile, ASaveIsOneWriteOfTheWholeFileUnderTheLock) {
  Store(kRankingFile, ShootingFile({100, 90, 80, 70, 60, 50, 40, 30, 20, 10}));
  LoadRankings(app);
  fake.fileLog.clear();
  for (int game = 1; game <= kGameCount; ++game) {
    // Every game gets an entry, yet the expected log shows a single read and a single write. In
    // the shooting list the 5000 goes on top and the old 10 drops off.
    PlaceNewEntry(app, game, {"best", 5000, app.state.games[game].title, "菜鸟"});
  }
  EXPECT_EQ(SaveRankings(app), FileFault::None);
  EXPECT_EQ(fake.fileLog, (Operations{"lock /quenbo/ranking.scfg.lock", "read /quenbo/ranking.scfg",
                                      "write /quenbo/ranking.scfg",
                                      "unlock /quenbo/ranking.scfg.lock"}));
  EXPECT_EQ(FileScores(), (Scores{5000, 100, 90, 80, 70, 60, 50, 40, 30, 20}));

  fake.fileLog.clear();
  // With no unsaved entries left, closing the window touches no file.
  OnWindowDestroyed(app);
  EXPECT_TRUE(fake.fileLog.empty()) << "nothing new is left to write at the end";
}

TEST_F(RankingFile, ANewEntryIsSavedBeforeTheListIsShown) {
  // The hook runs when the list message appears. It finds 120 already on disk, proving the save
  // happens before the list is shown.
  fake.onMessage = [&](const Text& message) {
    if (message.rfind("以下为", 0) == 0) {
      EXPECT_EQ(FileScores(), Scores{120});
    }
  };
  EndGameWith(120);
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(Writes().size(), 1u);
}

TEST_F(RankingFile, AFailedSaveKeepsTheOldFileTellsWhyAndIsTriedAgain) {
  struct Case {
    FileFault fault;
    bool lockHeldElsewhere;
    Text reason;
  };
  const std::vector<Case> cases = {
      {FileFault::DiskFull, false, "磁盘空间已满"},
      {FileFault::NoPermission, false, "没有写入排行榜文件夹的权限"},
      {FileFault::ReadOnly, false, "排行榜所在的磁盘是只读的"},
      {FileFault::Other, false, "系统拒绝写入排行榜文件"},
      {FileFault::Busy, true, "另一个 Quenbo 窗口正在保存排行榜"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    FakeApp run;
    InitCatalogue(run.app.state.games);
    run.app.state.currentGame = kShootingGame;
    testing::FakePlatform& platform = run.platform;
    platform.sealedFiles[kRankingFile] = {kPassword, ShootingFile({50})};
    LoadRankings(run.app);
    if (c.lockHeldElsewhere) {
      // The lock file is held by someone else, which the expected reason reports as another window
      // saving.
      platform.locksHeldElsewhere.insert("/quenbo/ranking.scfg.lock");
    } else {
      platform.writeFaults[kRankingFile] = c.fault;
    }
    platform.inputs.push_back({InputResult::Confirmed, "new", 0});
    run.app.state.score = 120;
    EnterRanking(run.app);

    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].rfind("以下为快枪射击的排行榜：\r\n1、 new", 0), 0u)
        << "the list shows the entry all the same";
    EXPECT_EQ(platform.messages[1], "排行榜未能保存：" + c.reason +
                                        "。\r\n原来的排行榜文件完好无损，下次保存时会再试一次。");
    // The failed save left the file exactly as loaded.
    EXPECT_EQ(platform.sealedFiles.at(kRankingFile).second, ShootingFile({50}));

    platform.writeFaults.clear();
    platform.locksHeldElsewhere.clear();
    OnWindowDestroyed(run.app);
    // The retry at window destruction writes the kept entry's line at place 2 before the new line
    // at place 1.
    EXPECT_EQ(platform.sealedFiles.at(kRankingFile).second,
              "[GAME]\r\n2=" + FormatRankRecord(Shooter(50)) + "\r\n1=" +
                  FormatRankRecord({"new", 120, "快枪射击", "菜鸟"}) + "\r\n");
  }
}

TEST_F(RankingFile, AnUnwritableProgramFolderKeepsTheRankingsInTheDataFolder) {
  fake.readOnlyFolders.insert("/quenbo");
  Store(kRankingFile, ShootingFile({300, 100}));
  LoadRankings(app);
  // While the program folder is read-only, its file is still the one read at start. The first save
  // writes the merged lists to the data file and leaves the program folder file untouched.
  EXPECT_EQ(UsedScores(app.state.rankings[kShootingGame]), (Scores{300, 100}))
      << "the file beside the program is read first";
  EXPECT_EQ(fake.sealedFiles.count(kDataFile), 0u) << "a start alone writes nothing";

  EndGameWith(200);
  EXPECT_EQ(FileScores(kDataFile), (Scores{300, 200, 100})) << "carried over with the entry";
  EXPECT_EQ(fake.sealedFiles.at(kRankingFile).second, ShootingFile({300, 100}));
  EXPECT_EQ(fake.messages.size(), 1u) << "only the list: nothing went wrong";

  // From then on the data folder's file is the one read and written.
  Store(kRankingFile, ShootingFile({999}));
  EXPECT_EQ(FileScores(kDataFile), (Scores{300, 200, 100}));
}

// The data folder may hold the file of an installed copy: a copy whose folder can be written
// keeps its own file beside itself; an installed program always uses the data folder.
TEST_F(RankingFile, AWritableProgramFolderKeepsItsFileWhateverTheDataFolderHolds) {
  Store(kDataFile, ShootingFile({500, 100}));
  Store(kRankingFile, ShootingFile({400}));
  EXPECT_EQ(FileScores(kRankingFile), Scores{400});
  EndGameWith(450);
  EXPECT_EQ(FileScores(kRankingFile), (Scores{450, 400}));
  EXPECT_EQ(fake.sealedFiles.at(kDataFile).second, ShootingFile({500, 100}));

  FakeApp installed;
  // An installed program reads the data folder's file even though the program folder holds a
  // readable one.
  installed.platform.installed = true;
  installed.platform.sealedFiles = fake.sealedFiles;
  LoadRankings(installed.app);
  EXPECT_EQ(installed.app.rankingStore.ChosenFile(), kDataFile);
  EXPECT_EQ(UsedScores(installed.app.state.rankings[kShootingGame]), (Scores{500, 100}));
}

TEST_F(RankingFile, ADamagedFileIsKeptAsideUnderItsOwnNameAndThePlayerToldOnce) {
  struct Case {
    const char* what;
    std::vector<std::filesystem::path> namesTaken;
    std::filesystem::path keptAs;
  };
  const std::vector<Case> cases = {
      {"a name with the date and time", {}, kDamagedFile},
      {"a name already taken is never replaced",
       {kDamagedFile, "/quenbo/ranking.scfg.damaged-20240131-235958-2"},
       "/quenbo/ranking.scfg.damaged-20240131-235958-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeApp run;
    InitCatalogue(run.app.state.games);
    run.app.state.currentGame = kShootingGame;
    testing::FakePlatform& platform = run.platform;
    // The damaged file is renamed at window creation without a message. The notice waits for
    // OnWindowShown and appears only once.
    platform.sealedFiles[kRankingFile] = {"zz", "[GAME]\r\n1=precious\r\n"};
    for (const auto& taken : c.namesTaken) platform.sealedFiles[taken] = {"x", "older"};

    OnWindowCreated(run.app);
    EXPECT_TRUE(platform.messages.empty()) << "told once the window is up, not before";
    EXPECT_EQ(platform.sealedFiles.count(kRankingFile), 0u);
    EXPECT_EQ(platform.sealedFiles.at(c.keptAs),
              (std::pair<Text, std::string>{"zz", "[GAME]\r\n1=precious\r\n"}));
    // Files already holding the candidate names keep their contents; the renamed file takes the
    // next free suffix.
    for (const auto& taken : c.namesTaken) EXPECT_EQ(platform.sealedFiles.at(taken).second, "older");

    OnWindowShown(run.app);
    EXPECT_EQ(platform.messages,
              std::vector<Text>{"排行榜文件无法读取，可能已经损坏。\r\n原来的文件已原样保留为：\r\n" +
                                c.keptAs.generic_string() + "\r\n新的成绩会记入新的排行榜文件。"});
    OnWindowShown(run.app);
    EXPECT_EQ(platform.messages.size(), 1u);

    platform.inputs.push_back({InputResult::Confirmed, "new", 0});
    run.app.state.score = 120;
    EnterRanking(run.app);
    // The next save starts a new file that holds only the new entry.
    EXPECT_EQ(platform.sealedFiles.at(kRankingFile).second,
              "[GAME]\r\n1=" + FormatRankRecord({"new", 120, "快枪射击", "菜鸟"}) + "\r\n");
    EXPECT_EQ(platform.messages.size(), 2u) << "the list, and no further word about the file";
  }
}

TEST_F(RankingFile, AFileDamagedWhileTheProgramRunsIsKeptAsideByTheNextSave) {
  Store(kRankingFile, ShootingFile({50}));
  LoadRankings(app);
  // The damage is only noticed by the save, which sets the file aside, writes a file holding just
  // 120, then shows the list followed by the notice.
  Store(kRankingFile, "garbage", "zz");
  EndGameWith(120);

  EXPECT_EQ(fake.sealedFiles.at(kDamagedFile), (std::pair<Text, std::string>{"zz", "garbage"}));
  EXPECT_EQ(FileScores(), Scores{120});
  ASSERT_EQ(fake.messages.size(), 2u);
  EXPECT_EQ(fake.messages[0].rfind("以下为快枪射击的排行榜：", 0), 0u);
  EXPECT_NE(fake.messages[1].find(kDamagedFile.generic_string()), std::string::npos);
}

TEST_F(RankingFile, ADamagedFileBesideAReadOnlyProgramStaysWhereItIs) {
  fake.readOnlyFolders.insert("/quenbo");
  Store(kRankingFile, "[GAME]\r\n1=precious\r\n", "zz");
  // With the folder read-only, the damaged file is not moved. The notice names its original path,
  // and the new entry goes to the data file while the original keeps its "zz" seal.
  OnWindowCreated(app);
  OnWindowShown(app);
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_NE(fake.messages[0].find("\r\n/quenbo/ranking.scfg\r\n"), std::string::npos);

  EndGameWith(120);
  EXPECT_EQ(FileScores(kDataFile), Scores{120});
  EXPECT_EQ(fake.sealedFiles.at(kRankingFile).first, "zz");
  EXPECT_EQ(fake.messages.size(), 2u) << "the list, and no second word about the old file";
}

TEST_F(RankingFile, ALoadThatCannotTakeTheLockStillReadsButMovesNothing) {
  // Without the lock, a load still reads the file. A damaged read leaves the table empty, with no
  // file moved and no notice queued.
  fake.locksHeldElsewhere.insert("/quenbo/ranking.scfg.lock");
  Store(kRankingFile, ShootingFile({70}));
  LoadRankings(app);
  EXPECT_EQ(UsedScores(app.state.rankings[kShootingGame]), Scores{70});

  Store(kRankingFile, "garbage", "zz");
  LoadRankings(app);
  EXPECT_EQ(UsedScores(app.state.rankings[kShootingGame]), Scores{});
  EXPECT_EQ(fake.sealedFiles.count(kDamagedFile), 0u) << "only moved under the lock";
  EXPECT_TRUE(app.rankingStore.Notices().empty());
}

}  // namespace
}  // namespace quenbo
