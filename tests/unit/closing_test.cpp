// A close asked for while a box or a wait is open: the game is abandoned at once, its score is
// never entered unless it was already shown (its place then earned), no other box opens, and
// what the run earned before is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/catalogue.h"
#include "session/completion.h"
#include "session/lifecycle.h"
#include "session/menu_commands.h"
#include "session/ranking_table.h"
#include "session/ranking_table.h"
#include "support/fake_platform.h"

namespace quenbo {
namespace {

const std::filesystem::path kRankingFile = "/quenbo/ranking.scfg";

class Closing : public ::testing::Test {
 protected:
  Closing() {
    OnWindowCreated(app);
    app.state.currentGame = kShootingGame;
    fake.ClearLog();
  }

  bool HasBoxLike(const std::string& prefix) const {
    for (const std::string& entry : fake.log) {
      if (entry.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  testing::FakeApp program;
  testing::FakePlatform& fake = program.platform;
  App& app = program.app;
};

// The game is over once its score is shown: a close on the score box keeps the place the
// score earned, under the last name given (the name box would have offered it), and a score
// that earns no place is simply gone.
TEST_F(Closing, AClosedScoreBoxKeepsThePlaceTheScoreEarned) {
  app.state.score = 120;
  app.state.playerName = "earlier";
  fake.onMessage = [&](const Text&) { RequestClose(app); };
  EXPECT_THROW(FinishGame(app), GameAbandoned);

  EXPECT_EQ(fake.messages, std::vector<Text>{"本轮得分120\r\n！"});
  EXPECT_TRUE(fake.inputPrompts.empty());
  OnWindowDestroyed(app);
  EXPECT_EQ(app.state.rankings[kShootingGame][1].name, "earlier");
  EXPECT_EQ(app.state.rankings[kShootingGame][1].score, 120);
  EXPECT_FALSE(fake.sealedFiles.empty()) << "the place is saved at the close";
}

TEST_F(Closing, AClosedScoreBoxOfAScoreWithNoPlaceEntersNothing) {
  app.state.score = 0;
  fake.onMessage = [&](const Text&) { RequestClose(app); };
  EXPECT_THROW(FinishGame(app), GameAbandoned);
  OnWindowDestroyed(app);
  EXPECT_TRUE(app.state.rankings[kShootingGame][1].name.empty());
  EXPECT_TRUE(fake.sealedFiles.empty());
}

// The game is over once the place is earned: a close while the player names it keeps the
// place, with the name in the box as it stands.
TEST_F(Closing, AClosedNamePromptKeepsThePlaceWithTheNameInTheBox) {
  struct Case {
    const char* what;
    Text inBox;
    Text kept;
  };
  const std::vector<Case> cases = {
      {"a name typed, not confirmed", "typed", "typed"},
      {"nothing typed", "", "无名氏"},
      {"only blanks: ASCII, a tab, a full-width space", " \t\xA1\xA1", "无名氏"},
      {"a line break pasted in", "a\r\nb", "a  b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakeApp fresh;
    testing::FakePlatform& platform = fresh.platform;
    App& closed = fresh.app;
    OnWindowCreated(closed);
    closed.state.currentGame = kShootingGame;
    closed.state.score = 120;
    platform.inputs.push_back({InputResult::Cancelled, c.inBox, 0});
    platform.onInput = [&] { RequestClose(closed); };
    EXPECT_THROW(EnterRanking(closed), GameAbandoned);

    EXPECT_EQ(closed.state.rankings[kShootingGame][1].name, c.kept);
    EXPECT_EQ(closed.state.rankings[kShootingGame][1].score, 120);
    EXPECT_TRUE(platform.messages.empty()) << "no ranking list after the close";
    OnWindowDestroyed(closed);
    ASSERT_EQ(platform.sealedFiles.count(kRankingFile), 1u);
    EXPECT_NE(platform.sealedFiles.at(kRankingFile).second.find(c.kept), std::string::npos);
  }
}

TEST_F(Closing, AnEntryAlreadyPlacedIsKeptWhenItsListBoxIsClosed) {
  app.state.score = 120;
  fake.inputs.push_back({InputResult::Confirmed, "kept", 0});
  fake.onMessage = [&](const Text&) { RequestClose(app); };
  EXPECT_THROW(EnterRanking(app), GameAbandoned);
  EXPECT_EQ(app.state.rankings[kShootingGame][1].name, "kept");
  ASSERT_EQ(fake.sealedFiles.count(kRankingFile), 1u);
  EXPECT_NE(fake.sealedFiles.at(kRankingFile).second.find("kept"), std::string::npos);
}

TEST_F(Closing, AClosedWaitEndsTheSwapRoundWithoutAnotherBox) {
  OnMenuCommand(app, MenuCommand::SwapItem);
  fake.draws = {2, 1, 1};
  fake.onDelay = [&] { RequestClose(app); };
  fake.ClearLog();
  // The level box opens before the bowls move; the close comes during the first exchange.
  EXPECT_THROW(StartGame(app), GameAbandoned);
  EXPECT_EQ(fake.Entries("delay").size(), 1u);
  EXPECT_EQ(fake.messages.size(), 1u);
}

TEST_F(Closing, NoBoxOrWaitOpensOnceTheWindowIsClosing) {
  RequestClose(app);
  fake.ClearLog();
  Text name;
  std::int32_t number = 0;
  EXPECT_THROW(app.ui.ShowMessage("x"), GameAbandoned);
  EXPECT_THROW(app.ui.InputText("p", "c", name), GameAbandoned);
  EXPECT_THROW(app.ui.InputInteger("p", "c", "", number), GameAbandoned);
  EXPECT_THROW(app.clock.Delay(100), GameAbandoned);
  EXPECT_TRUE(fake.log.empty());

  // What does not wait for the player still works while the window goes.
  app.ui.SetTitle("t");
  EXPECT_EQ(app.clock.Now(), fake.now);
  EXPECT_EQ(fake.log, std::vector<std::string>{"title t"});
}

// The system may end the program as soon as it is told the session ends: the place being
// named is saved before that, with the name in the box.
TEST_F(Closing, TheEndOfTheSessionDuringTheNamePromptSavesThePlaceAtOnce) {
  app.state.score = 120;
  fake.inputs.push_back({InputResult::Cancelled, "half", 0});
  fake.onInput = [&] {
    OnSessionEnding(app);
    ASSERT_EQ(fake.sealedFiles.count(kRankingFile), 1u);
    EXPECT_NE(fake.sealedFiles.at(kRankingFile).second.find("half"), std::string::npos);
  };
  EXPECT_THROW(EnterRanking(app), GameAbandoned);
  EXPECT_EQ(app.state.rankings[kShootingGame][1].name, "half");
}

TEST_F(Closing, TheEndOfTheSessionSavesWhatAnEarlierSaveCouldNotAndAbandonsTheGame) {
  fake.writeFaults[kRankingFile] = FileFault::DiskFull;
  app.state.score = 120;
  fake.inputs.push_back({InputResult::Confirmed, "late", 0});
  EnterRanking(app);
  EXPECT_EQ(fake.sealedFiles.count(kRankingFile), 0u);

  fake.writeFaults.clear();
  OnSessionEnding(app);
  ASSERT_EQ(fake.sealedFiles.count(kRankingFile), 1u);
  EXPECT_NE(fake.sealedFiles.at(kRankingFile).second.find("late"), std::string::npos);
  EXPECT_THROW(app.ui.ShowMessage("after"), GameAbandoned);
}

}  // namespace
}  // namespace quenbo
