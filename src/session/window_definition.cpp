/*
 * Describes the main window as data for a front end to build: its placement, its units in tab
 * order, and its menus with their checkable flags and shortcut keys. The game table supplies each
 * game's list box and its File menu item, so one row there yields both.
 */
#include "session/window_definition.h"

#include <string>

#include "ports/keys.h"
#include "session/game_table.h"

namespace quenbo {

UnitPlacement MainWindowPlacement() { return {50, 50, 400, 300}; }

std::vector<UnitDefinition> MainWindowUnits() {
  std::vector<UnitDefinition> units = {
      {Control::StartButton, "开始(&S)", {275, 30, 100, 50}},
      {Control::InstructionsButton, "说明(&I)", {275, 100, 100, 30}},
      {Control::RankingButton, "排行榜(&R)", {275, 150, 100, 30}},
  };
  for (const GameRow& row : GameTable()) {
    // Rows without a list add no unit.
    if (row.list) units.push_back({*row.list, "", row.listPlacement, row.listName});
  }
  // HintList is pushed after every game list, so it comes last in the tab order.
  units.push_back({Control::HintList, "", {50, 200, 325, 30}, "操作提示"});
  return units;
}

std::vector<MenuDefinition> MainWindowMenus() {
  // The music switch starts on, and Escape turns it off or on from anywhere in the window; the
  // volume keys work from anywhere as well, during a game too, and so do Pause and F2.
  MenuDefinition fileMenu{"文件(&F)", {}, Control::FileMenu};
  for (const GameRow& row : GameTable()) fileMenu.items.push_back({row.menuItem, row.menuCaption});
  return {
      fileMenu,
      {"设置(&S)",
       {{MenuCommand::MusicItem, "游戏音乐(&M)", true, true, kKeyEscape},
        {MenuCommand::MusicVolumeDownItem, "音乐音量减小", false, false, kKeyF5},
        {MenuCommand::MusicVolumeUpItem, "音乐音量增大", false, false, kKeyF6},
        {MenuCommand::EffectsVolumeDownItem, "音效音量减小", false, false, kKeyF7},
        {MenuCommand::EffectsVolumeUpItem, "音效音量增大", false, false, kKeyF8},
        {MenuCommand::PauseItem, "暂停游戏(&P)", false, false, kKeyPause}}},
      {"帮助(&H)",
       {{MenuCommand::UsageItem, "使用说明(&I)"},
        {MenuCommand::SoundPracticeItem, "声音练习(&P)"},
        {MenuCommand::RepeatMessageItem, "重听上一条消息(&R)", false, false, kKeyF2},
        {MenuCommand::AboutItem, "关于(&A)"}}},
  };
}

Text ShortcutKeyName(int virtualKey) {
  if (virtualKey == kKeyEscape) return "Esc";
  if (virtualKey == kKeyPause) return "Pause";
  // This covers twelve consecutive codes from kKeyF1 up; for example, kKeyF1 + 4 gives "F5".
  if (virtualKey >= kKeyF1 && virtualKey < kKeyF1 + 12) {
    return "F" + std::to_string(virtualKey - kKeyF1 + 1);
  }
  // Any other code, including 0 for no shortcut, gives empty text.
  return {};
}

Text MessageBoxCaption() { return "Quenbo"; }

}  // namespace quenbo
