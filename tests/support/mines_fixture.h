#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "app/main_window.h"
#include "games/mines/minesweeper.h"
#include "platform/keys.h"
#include "support/fake_platform.h"

namespace quenbo::testing {

struct Cell {
  int x;
  int y;
  bool operator==(const Cell&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Cell& cell) {
  return out << "(" << cell.x << ", " << cell.y << ")";
}

// The cells in the order the field is walked: by X, then by Y.
inline std::vector<Cell> Sorted(std::vector<Cell> cells) {
  std::sort(cells.begin(), cells.end(),
            [](const Cell& a, const Cell& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return cells;
}

// Twenty mines in an L-shaped wall (column 8 up to row 8, row 8 from column 1) that closes off
// the lower-left 7 x 7 block, and five in the upper-right corner. Digging anywhere inside
// columns 1..6, rows 1..6 opens that whole block, numbered border included.
inline const std::vector<Cell> kWallLayout = {
    {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6},   {8, 7},   {8, 8},   {1, 8},   {2, 8},
    {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {12, 12}, {11, 12}, {12, 11}, {10, 12}, {12, 10}};

// Twenty mines around chosen cells: three around the corner (1, 1), five around the edge cell
// (1, 6), eight around (6, 6), and four more near two far corners. The mines around (1, 6) and
// the one at (10, 1) have no mirror image across the diagonal: swapped X and Y show.
inline const std::vector<Cell> kCountLayout = {
    {1, 2},   {2, 1},   {2, 2},                                            // around (1, 1)
    {1, 5},   {1, 7},   {2, 5},   {2, 6}, {2, 7},                          // around (1, 6)
    {5, 5},   {5, 6},   {5, 7},   {6, 5}, {6, 7}, {7, 5}, {7, 6}, {7, 7},  // around (6, 6)
    {12, 12}, {12, 11}, {11, 12}, {10, 1}};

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

  void Press(int keyCode) { OnMineKey(app, keyCode, 0); }

  void FlagAt(const Cell& cell) {
    MoveCursor(app, cell.x, cell.y);
    Press(kKeyReturn);
  }

  void DigAt(const Cell& cell) {
    MoveCursor(app, cell.x, cell.y);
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
  AppState& state = program.app.state;
};

}  // namespace quenbo::testing
