#include "session/window_definition.h"

#include "ports/keys.h"

namespace quenbo {

UnitPlacement MainWindowPlacement() { return {50, 50, 400, 300}; }

std::vector<UnitDefinition> MainWindowUnits() {
  return {
      {Control::StartButton, "开始(&S)", {275, 30, 100, 50}},
      {Control::InstructionsButton, "说明(&I)", {275, 100, 100, 30}},
      {Control::RankingButton, "排行榜(&R)", {275, 150, 100, 30}},
      {Control::ShootingList, "", {50, 50, 200, 30}, "射击列表框"},
      {Control::SwapList, "", {50, 100, 200, 30}, "换位猜物列表框"},
      {Control::MineList, "", {50, 150, 200, 30}, "扫雷列表框"},
      {Control::HintList, "", {50, 200, 325, 30}, "操作提示"},
  };
}

std::vector<MenuDefinition> MainWindowMenus() {
  // The music switch starts on, and Escape turns it off or on from anywhere in the window; the
  // volume keys work from anywhere as well, during a game too.
  return {
      {"文件(&F)",
       {{MenuCommand::ShootingItem, "快枪射击(&S)"},
        {MenuCommand::NumberItem, "数字推测(&M)"},
        {MenuCommand::SwapItem, "换位猜物(&E)"},
        {MenuCommand::MineItem, "经典扫雷(&M)"}}},
      {"设置(&S)",
       {{MenuCommand::MusicItem, "游戏音乐(&M)", true, true, kKeyEscape},
        {MenuCommand::MusicVolumeDownItem, "音乐音量减小", false, false, kKeyF5},
        {MenuCommand::MusicVolumeUpItem, "音乐音量增大", false, false, kKeyF6},
        {MenuCommand::EffectsVolumeDownItem, "音效音量减小", false, false, kKeyF7},
        {MenuCommand::EffectsVolumeUpItem, "音效音量增大", false, false, kKeyF8}}},
      {"帮助(&H)",
       {{MenuCommand::UsageItem, "使用说明(&I)"},
        {MenuCommand::SoundPracticeItem, "声音练习(&P)"},
        {MenuCommand::AboutItem, "关于(&A)"}}},
  };
}

Text MessageBoxCaption() { return "Quenbo"; }

}  // namespace quenbo
