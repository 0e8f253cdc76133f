#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/shooting/shooting.h"
#include "session/lifecycle.h"
#include "session/menu_commands.h"
#include "support/fake_platform.h"
#include "support/game_end_log.h"
#include "support/in_session.h"

namespace quenbo::testing {

// The shooting game selected on a freshly created window, with an empty log.
class ShootingGame : public ::testing::Test {
 protected:
  using Log = std::vector<std::string>;

  void SetUp() override {
    OnWindowCreated(app);
    OnMenuCommand(app, MenuCommand::ShootingItem);
    // A score that earns a ranking place asks for a name; one answer is always ready.
    fake.inputs.push_back({InputResult::Confirmed, "tester", 0});
    fake.ClearLog();
  }

  // What the game itself produced before the ranking takes over.
  Log LogUntilScore() const { return fake.LogThrough(kScoreMessagePrefix); }

  FakeApp program;
  FakePlatform& fake = program.platform;
  App& app = program.app;
  ShootingState& state = program.app.state.shooting;
};

}  // namespace quenbo::testing
