// F2 hears the last message again: boxes and the status lines the player asked for count, input
// prompts and the program's own boxes about the pause and the repeat do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ports/keys.h"
#include "session/front_end.h"
#include "support/mines_fixture.h"
#include "support/shooting_fixture.h"

namespace quenbo {
namespace {

using Log = std::vector<std::string>;

const Text kNothingYet = "还没有可以重听的消息。";

void PressF2(App& app) { OnMenuCommand(app, MenuCommand::RepeatMessageItem); }

TEST(LastMessage, BeforeAnyMessageF2SaysThereIsNoneAndThenTheLastBoxWhatever) {
  testing::FakeApp program;
  testing::FakePlatform& fake = program.platform;
  App& app = program.app;
  OnWindowCreated(app);
  fake.ClearLog();
  PressF2(app);
  PressF2(app);
  EXPECT_EQ(fake.messages, (std::vector<Text>{kNothingYet, kNothingYet}));

  OnMenuCommand(app, MenuCommand::NumberItem);
  OnButtonClicked(app, Control::InstructionsButton);
  const Text instructions = fake.messages.back();
  // A prompt is answered, not heard again.
  Text typed;
  fake.inputs.push_back({InputResult::Confirmed, "tester", 0});
  app.ui.InputText("请输入您的大名", "载入史册", typed);
  fake.ClearLog();
  PressF2(app);
  PressF2(app);
  EXPECT_EQ(fake.log, (Log{"message " + instructions, "message " + instructions}));

  OnMenuCommand(app, MenuCommand::AboutItem);
  const Text about = fake.messages.back();
  fake.ClearLog();
  PressF2(app);
  EXPECT_EQ(fake.messages, std::vector<Text>{about});
}

class LastMessageInMines : public testing::MinesGame {};

TEST_F(LastMessageInMines, TheStatusLineIsHeardAgainAndNotThePauseBox) {
  StartWith(testing::kWallLayout);
  fake.now += 12'000;
  Press(kKeyControl);
  const Text status = "目前已经过12秒，已做过0处标记，已挖过0处地区。";
  ASSERT_EQ(ListLine(), status);
  // A move's line is where the cursor is, not a message.
  Press(kKeyUp);
  OnMenuCommand(app, MenuCommand::PauseItem);
  fake.ClearLog();

  // The game stands still under the box too: the music is held.
  PressF2(app);

  EXPECT_EQ(fake.log, (Log{"pause music", "message " + status, "resume music"}));
}

class LastMessageInShooting : public testing::ShootingGame {};

TEST_F(LastMessageInShooting, F2DuringARoundHoldsTheRoundUnderTheBox) {
  StartGame(app);
  OnListKey(app, Control::ShootingList, kKeyControl, 0);
  const Text status = fake.listItems[Control::ShootingList].at(0);
  fake.ClearLog();
  fake.onMessage = [this](const Text&) { fake.now += 60'000; };

  PressF2(app);

  EXPECT_EQ(fake.log,
            (Log{"timer GameTimer 0", "message " + status, "timer GameTimer 500"}));
  EXPECT_EQ(state.ticks, 0);
}

}  // namespace
}  // namespace quenbo
