#include <string>

#include "app/completion.h"
#include "audio/sounds.h"
#include "games/mines/minesweeper.h"
#include "platform/keys.h"

namespace quenbo {

namespace {

MineCell& CursorCell(AppState& state) { return state.field.At(state.cursorX, state.cursorY); }

// A screen reader reads the one line of MineList as soon as it is selected in the focused list.
void ShowMineLine(App& app, const Text& line) {
  app.ui.AddListItem(Control::MineList, line);
  app.ui.SelectListItem(Control::MineList, 0);
  app.ui.SetFocus(Control::MineList);
}

Text DescribeCell(std::int32_t x, std::int32_t y, const MineCell& cell) {
  Text line = "X：" + std::to_string(x) + "；Y：" + std::to_string(y) + "；";
  if (cell.dug) {
    line += cell.adjacentMines > 0 ? "周围有" + std::to_string(cell.adjacentMines) + "颗地雷。"
                                   : Text("周围无雷。");
  }
  if (cell.flagged) line += "已标记为雷区。";
  return line;
}

void Step(App& app, std::int32_t dx, std::int32_t dy) {
  PlayCue(app, "mineareastep");
  MoveCursor(app, app.state.cursorX + dx, app.state.cursorY + dy);
}

}  // namespace

void OnMineKey(App& app, std::int32_t keyCode, std::int32_t modifierState) {
  if (modifierState != 0) return;
  switch (keyCode) {
    case kKeyUp: Step(app, 0, 1); break;
    case kKeyDown: Step(app, 0, -1); break;
    case kKeyLeft: Step(app, -1, 0); break;
    case kKeyRight: Step(app, 1, 0); break;
    case kKeyReturn: ToggleFlag(app); break;
    case kKeySpace: Dig(app); break;
    case kKeyControl: ReportStatus(app); break;
    default: break;
  }
}

void MoveCursor(App& app, std::int32_t x, std::int32_t y) {
  AppState& state = app.state;
  if (x < 1 || x > state.fieldSize || y < 1 || y > state.fieldSize) {
    PlayCue(app, "cantstep");
    return;
  }
  state.cursorX = x;
  state.cursorY = y;
  app.ui.ClearList(Control::MineList);
  ShowMineLine(app, DescribeCell(x, y, state.field.At(x, y)));
}

void ToggleFlag(App& app) {
  AppState& state = app.state;
  MineCell& cell = CursorCell(state);
  if (cell.flagged) {
    cell.flagged = false;
    --state.flagsPlaced;
    if (cell.hasMine) --state.minesFlagged;
    PlayCue(app, "mineareacancel");
  } else if (state.flagsPlaced >= state.mineCount) {
    app.ui.ShowMessage("标记已全部用完，请检查以前是否有插错的标记，再重新进行调整。");
    return;
  } else {
    cell.flagged = true;
    ++state.flagsPlaced;
    if (cell.hasMine) ++state.minesFlagged;
    PlayCue(app, "mineareasign");
  }
  MoveCursor(app, state.cursorX, state.cursorY);
  if (state.minesFlagged >= state.mineCount) {
    state.endTime = app.clock.Now();
    PlayCue(app, "congratulations");
    app.ui.ShowMessage("恭喜恭喜，你成功地扫清了所有的地雷！");
    EndMinesweeper(app);
  }
}

void Dig(App& app) {
  AppState& state = app.state;
  const MineCell& cell = CursorCell(state);
  if (cell.dug) {
    PlayCue(app, "cantdig");
    return;
  }
  if (cell.hasMine) {
    state.endTime = app.clock.Now();
    PlayCue(app, "minebomb");
    app.ui.ShowMessage("你挖到了地雷，地雷爆炸了！\r\n扫雷任务没有全部完成，游戏结束。");
    EndMinesweeper(app);
    return;
  }
  PlayCue(app, cell.adjacentMines > 0 ? "mineremove1" : "mineremove2");
  RevealFrom(state.field, state.cursorX, state.cursorY);
  MoveCursor(app, state.cursorX, state.cursorY);
}

void ReportStatus(App& app) {
  AppState& state = app.state;
  app.ui.ClearList(Control::MineList);
  state.endTime = app.clock.Now();
  const std::int32_t cellsDug = CountDugCells(state.field);
  const std::int32_t seconds = SecondsBetween(state.startTime, state.endTime);
  ShowMineLine(app, "目前已经过" + std::to_string(seconds) + "秒，已做过" +
                        std::to_string(state.flagsPlaced) + "处标记，已挖过" +
                        std::to_string(cellsDug) + "处地区。");
}

void EndMinesweeper(App& app) {
  AppState& state = app.state;
  const std::int32_t seconds = SecondsBetween(state.startTime, state.endTime);
  state.score = MineScore(state.minesFlagged, state.mineCount, seconds);
  Text report = "你一共扫清地雷" + std::to_string(state.minesFlagged) + "个，用时" +
                std::to_string(seconds) + "秒。\r\n以下是雷区内所有地雷的坐标位置：";
  std::int32_t mineNumber = 0;
  for (std::int32_t x = 1; x <= state.fieldSize; ++x) {
    for (std::int32_t y = 1; y <= state.fieldSize; ++y) {
      MineCell& cell = state.field.At(x, y);
      if (cell.hasMine) {
        ++mineNumber;
        report += "\r\n地雷" + std::to_string(mineNumber) + "：X" + std::to_string(x) + "，Y" +
                  std::to_string(y) + "；";
      }
      cell = state.blankCell;
    }
  }
  app.ui.ShowMessage(report);
  FinishGame(app);
}

}  // namespace quenbo
