/*
 * Tests FinishGame on a shooting game caught in the middle of play. The fixture sets level,
 * bullets, aim and busy away from their starting values, so any reset shows. A score that earns a
 * place shows its score box, asks for a name, plays the ranking cue and then shows the ranking
 * list. A score with no place shows only its score box. In both cases the steps start with those
 * that set the window back to idle.
 */
#include "session/completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/catalogue.h"
#include "session/lifecycle.h"
#include "support/fake_platform.h"
#include "support/game_end_log.h"

namespace quenbo {
namespace {

using Log = std::vector<std::string>;

class Completion : public ::testing::Test {
 protected:
  Completion() {
    OnWindowCreated(app);
    app.state.currentGame = kShootingGame;
    app.state.shooting.level = 4;
    app.state.shooting.bullets = 2;
    app.state.shooting.aim = 5;
    // These values differ from the reset ones (level 0, aim 3, bullets 30, not busy), so the
    // checks below can tell that a reset happened.
    app.state.shooting.busy = true;
    // Clearing here leaves only what FinishGame logs, so the log can be compared whole.
    fake.ClearLog();
  }

  testing::FakeApp program;
  testing::FakePlatform& fake = program.platform;
  App& app = program.app;
};

// This is the shared list of entries FinishGame logs before the score box, kept apart so both
// tests start from the same prefix.
const Log& kIdleWindow = testing::kFinishBeforeScore;

TEST_F(Completion, AScoreWithAPlaceIsShownThenEnteredAndShown) {
  app.state.score = 120;
  fake.inputs.push_back({InputResult::Confirmed, "abc", 0});
  std::vector<std::int32_t> bulletsAtMessages;
  std::vector<std::int32_t> scoreAtMessages;
  // Both boxes see 30 bullets but a score of 120, so play state is reset before the first box
  // while the score is cleared only after the ranking list.
  fake.onMessage = [&](const Text&) {
    bulletsAtMessages.push_back(app.state.shooting.bullets);
    scoreAtMessages.push_back(app.state.score);
  };
  FinishGame(app);

  Log expected = kIdleWindow;
  expected.insert(expected.end(),
                  {"message 本轮得分120\r\n！", "input 载入史册 []", "wav ranking"});
  // This guards the iterator arithmetic on the next line: begin() + expected.size() must not pass
  // the end of the log.
  ASSERT_GE(fake.log.size(), expected.size() + 1);
  EXPECT_EQ(Log(fake.log.begin(), fake.log.begin() + expected.size()), expected);
  EXPECT_EQ(fake.log.size(), expected.size() + 1);
  // rfind with position 0 is a prefix test, because the rest of the list text holds the other
  // places.
  EXPECT_EQ(fake.log.back().rfind("message 以下为快枪射击的排行榜：\r\n1、 abc：", 0), 0u);

  EXPECT_EQ(bulletsAtMessages, (std::vector<std::int32_t>{30, 30}));  // play state reset first
  EXPECT_EQ(scoreAtMessages, (std::vector<std::int32_t>{120, 120}));
  EXPECT_EQ(app.state.score, 0);
  EXPECT_EQ(app.state.currentGame, kShootingGame);
  EXPECT_EQ(app.state.rankings[kShootingGame][1].score, 120);
  EXPECT_EQ(app.state.shooting.level, 0);
  EXPECT_EQ(app.state.shooting.aim, 3);
  EXPECT_FALSE(app.state.shooting.busy);
}

TEST_F(Completion, AScoreWithoutAPlaceIsOnlyShown) {
  app.state.score = 0;
  FinishGame(app);

  Log expected = kIdleWindow;
  expected.push_back("message 本轮得分0\r\n！");
  EXPECT_EQ(fake.log, expected);
  // The only focus change is the idle window's hint list: no name prompt and no ranking list.
  EXPECT_EQ(fake.Entries("focus"), Log{"HintList"});  // the idle window's hint, nothing else
  EXPECT_EQ(app.state.score, 0);
}

}  // namespace
}  // namespace quenbo
