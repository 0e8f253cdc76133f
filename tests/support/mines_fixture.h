#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/mines/minesweeper.h"
#include "ports/keys.h"
#include "session/lifecycle.h"
#include "session/menu_commands.h"
#include "support/fake_platform.h"
#include "support/in_session.h"
#include "support/mine_layouts.h"

namespace quenbo::testing {

// The minesweeper selected on a freshly created window, the clock at an arbitrary start.
class MinesGame : public ::testing::Test {
 protected:
  using Log = std::vector<std::string>;
  static constexpr DateTime kStart = 7'654'321;

  void SetUp() override {
    OnWindowCreated(app);
    OnMenuCommand(app, MenuCommand::MineItem);
    fake.now = kStart;
  }

  // Scripts the draws (X before Y) that lay exactly these cells, starts the game and empties
  // the log. A cell listed twice is a re-draw of a taken cell. A score that earns a ranking
  // place asks for a name at the end: one answer is ready for each game.
  void StartWith(const std::vector<Cell>& draws) {
    fake.inputs.push_back({InputResult::Confirmed, "tester", 0});
    for (const Cell& cell : draws) {
      fake.draws.push_back(cell.x);
      fake.draws.push_back(cell.y);
    }
    StartGame(app);
    ASSERT_TRUE(fake.draws.empty()) << "the field did not use every scripted draw";
    fake.ClearLog();
  }

  void Press(int keyCode) { InSession(app, OnMineKey, state, keyCode, 0); }

  void FlagAt(const Cell& cell) {
    InSession(app, MoveCursor, state, cell.x, cell.y);
    Press(kKeyReturn);
  }

  void DigAt(const Cell& cell) {
    InSession(app, MoveCursor, state, cell.x, cell.y);
    Press(kKeySpace);
  }

  // The one line of MineList, as a screen reader reads it.
  Text ListLine() const {
    const auto found = fake.listItems.find(Control::MineList);
    if (found == fake.listItems.end() || found->second.size() != 1) return "<not one line>";
    return found->second.front();
  }

  std::vector<Cell> CellsWhere(bool (*test)(const MineCell&)) const {
    std::vector<Cell> found;
    for (int x = 1; x <= state.field.Size(); ++x) {
      for (int y = 1; y <= state.field.Size(); ++y) {
        if (test(state.field.At(x, y))) found.push_back({x, y});
      }
    }
    return found;
  }
  std::vector<Cell> Mines() const {
    return CellsWhere([](const MineCell& cell) { return cell.hasMine; });
  }
  std::vector<Cell> DugCells() const {
    return CellsWhere([](const MineCell& cell) { return cell.dug; });
  }

  // The log lines that replace MineList's text by this one line.
  static Log Announced(const Text& line) {
    return {"clear MineList", "add MineList " + line, "select MineList 0", "focus MineList"};
  }

  FakeApp program;
  FakePlatform& fake = program.platform;
  App& app = program.app;
  MinesState& state = program.app.state.mines;
};

}  // namespace quenbo::testing
