/*
 * Handles minesweeper play. Keys move a cursor, set or clear flags, dig, or ask how the game
 * stands, and each change rewrites the cursor's cell as MineList's single selected line. Flagging
 * every mine is a win and digging a mine is a loss. Both outcomes go through EndMinesweeper, which
 * lists the mines, blanks the field and reports the score.
 */
#include <string>

#include "games/mines/minesweeper.h"
#include "ports/keys.h"

namespace quenbo {

namespace {

// The cursor must lie inside the field, as MoveCursor ensures; otherwise At throws.
MineCell& CursorCell(MinesState& state) { return state.field.At(state.cursorX, state.cursorY); }

// A screen reader reads the one line of MineList as soon as it is selected in the focused list.
void ShowMineLine(Ui& ui, const Text& line) {
  // Callers clear the list first, so this line is item 0.
  ui.AddListItem(Control::MineList, line);
  ui.SelectListItem(Control::MineList, 0);
  ui.SetFocus(Control::MineList);
}

// An untouched cell gives only its coordinates, such as X：3；Y：7；. A dug cell adds its neighbour
// count or says none, and a flagged cell adds the flag note.
Text DescribeCell(std::int32_t x, std::int32_t y, const MineCell& cell) {
  Text line = "X：" + std::to_string(x) + "；Y：" + std::to_string(y) + "；";
  if (cell.dug) {
    line += cell.adjacentMines > 0 ? "周围有" + std::to_string(cell.adjacentMines) + "颗地雷。"
                                   : Text("周围无雷。");
  }
  if (cell.flagged) line += "已标记为雷区。";
  return line;
}

void Step(GameContext& context, MinesState& state, std::int32_t dx, std::int32_t dy) {
  // The step cue plays before the move is checked, so a blocked step also plays the edge cue.
  context.PlayCue("mineareastep");
  MoveCursor(context, state, state.cursorX + dx, state.cursorY + dy);
}

}  // namespace

void OnMineKey(GameContext& context, MinesState& state, std::int32_t keyCode,
               std::int32_t modifierState) {
  // A key pressed with any modifier is ignored.
  if (modifierState != 0) return;
  switch (keyCode) {
    // Up raises Y because the field counts Y upward.
    case kKeyUp: Step(context, state, 0, 1); break;
    case kKeyDown: Step(context, state, 0, -1); break;
    case kKeyLeft: Step(context, state, -1, 0); break;
    case kKeyRight: Step(context, state, 1, 0); break;
    case kKeyReturn: ToggleFlag(context, state); break;
    case kKeySpace: Dig(context, state); break;
    case kKeyControl: ReportStatus(context, state); break;
    default: break;
  }
}

void MoveCursor(GameContext& context, MinesState& state, std::int32_t x, std::int32_t y) {
  // A target outside the field leaves the cursor where it was.
  if (x < 1 || x > state.fieldSize || y < 1 || y > state.fieldSize) {
    context.PlayCue("cantstep");
    return;
  }
  state.cursorX = x;
  state.cursorY = y;
  context.ui.ClearList(Control::MineList);
  ShowMineLine(context.ui, DescribeCell(x, y, state.field.At(x, y)));
}

void ToggleFlag(GameContext& context, MinesState& state) {
  MineCell& cell = CursorCell(state);
  if (cell.flagged) {
    cell.flagged = false;
    --state.flagsPlaced;
    if (cell.hasMine) --state.minesFlagged;
    context.PlayCue("mineareacancel");
  } else if (state.flagsPlaced >= state.mineCount) {
    context.ui.ShowMessage("标记已全部用完，请检查以前是否有插错的标记，再重新进行调整。");
    return;
  } else {
    cell.flagged = true;
    ++state.flagsPlaced;
    if (cell.hasMine) ++state.minesFlagged;
    context.PlayCue("mineareasign");
  }
  // Rewrites the cell's line so the flag change is read out.
  MoveCursor(context, state, state.cursorX, state.cursorY);
  // Only flags on mines count toward a win. Because flags are capped at mineCount, a win needs
  // every flag on a mine.
  if (state.minesFlagged >= state.mineCount) {
    state.endTime = context.clock.Now();
    context.PlayCue("congratulations");
    context.ui.ShowMessage("恭喜恭喜，你成功地扫清了所有的地雷！");
    EndMinesweeper(context, state);
  }
}

void Dig(GameContext& context, MinesState& state) {
  const MineCell& cell = CursorCell(state);
  if (cell.dug) {
    context.PlayCue("cantdig");
    return;
  }
  if (cell.hasMine) {
    state.endTime = context.clock.Now();
    context.PlayCue("minebomb");
    context.ui.ShowMessage("你挖到了地雷，地雷爆炸了！\r\n扫雷任务没有全部完成，游戏结束。");
    EndMinesweeper(context, state);
    return;
  }
  // The cue is chosen from the neighbour count before the reveal.
  context.PlayCue(cell.adjacentMines > 0 ? "mineremove1" : "mineremove2");
  RevealFrom(state.field, state.cursorX, state.cursorY);
  // The line is rewritten after the reveal so it reports the cell as dug.
  MoveCursor(context, state, state.cursorX, state.cursorY);
}

void ReportStatus(GameContext& context, MinesState& state) {
  // Sets endTime to now, so the seconds shown run up to this request. A later end overwrites it.
  state.endTime = context.clock.Now();
  const std::int32_t cellsDug = CountDugCells(state.field);
  const std::int32_t seconds = SecondsBetween(state.startTime, state.endTime);
  context.ShowStatusLine(Control::MineList,
                         "目前已经过" + std::to_string(seconds) + "秒，已做过" +
                             std::to_string(state.flagsPlaced) + "处标记，已挖过" +
                             std::to_string(cellsDug) + "处地区。");
}

void EndMinesweeper(GameContext& context, MinesState& state) {
  const std::int32_t seconds = SecondsBetween(state.startTime, state.endTime);
  Text report = "你一共扫清地雷" + std::to_string(state.minesFlagged) + "个，用时" +
                std::to_string(seconds) + "秒。\r\n以下是雷区内所有地雷的坐标位置：";
  std::int32_t mineNumber = 0;
  // Mines are numbered column by column, X first and then Y. For example, mines at (1,4) and (2,1)
  // become mine 1 and mine 2.
  for (std::int32_t x = 1; x <= state.fieldSize; ++x) {
    for (std::int32_t y = 1; y <= state.fieldSize; ++y) {
      MineCell& cell = state.field.At(x, y);
      if (cell.hasMine) {
        ++mineNumber;
        report += "\r\n地雷" + std::to_string(mineNumber) + "：X" + std::to_string(x) + "，Y" +
                  std::to_string(y) + "；";
      }
      // Every cell, mine or not, is overwritten with blankCell once it has been checked, so the
      // field is empty afterwards.
      cell = state.blankCell;
    }
  }
  context.ui.ShowMessage(report);
  context.ReportEnd(MineScore(state.minesFlagged, state.mineCount, seconds));
}

}  // namespace quenbo
