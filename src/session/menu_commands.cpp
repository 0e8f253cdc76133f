/*
 * Carries out menu commands and the steps of choosing and starting a game. Choosing sets
 * currentGame and the selected state, then SelectGame sets the title, the music and which controls
 * are enabled. StartGame turns the controls off and hands the row's start function to CallGame,
 * which finishes the game when it reports a score. OnMenuCommand first drops input the session
 * passes over, then tries the File-menu game items through the game table, and otherwise
 * dispatches the fixed commands.
 */
#include "session/menu_commands.h"

#include "session/game_call.h"
#include "session/game_table.h"
#include "session/last_message.h"
#include "session/pause.h"
#include "session/ranking_table.h"
#include "session/sound_practice.h"
#include "session/sounds.h"
#include "session/volume.h"
#include "session/window_events.h"

namespace quenbo {

namespace {

// These lines are appended after the version, and the two leading line breaks leave a blank line
// before the description.
const Text kCredits =
    "\r\n\r\n"
    "为盲人和低视力朋友制作的听觉小游戏合集，全部操作只用键盘，请戴上耳机游戏。\r\n"
    "制作：Quenbo 开发组";

// Controls are switched one at a time, in the order listed.
void SetEnabledInOrder(App& app, std::initializer_list<Control> controls, bool enabled) {
  for (Control control : controls) app.ui.SetEnabled(control, enabled);
}

// A File menu item: its game becomes the selected one, and its sounds can be practised.
void ChooseGame(App& app, std::int32_t game) {
  // These are set before SelectGame, which reads currentGame to find the catalogue record and the
  // row.
  app.state.currentGame = game;
  app.state.windowState = WindowState::GameSelected;
  SelectGame(app);
  // The hint tells of the idle window only.
  app.ui.SetEnabled(Control::HintList, false);
  // The practice item follows the chosen game, while OnWindowCreated and FinishGame turn it back
  // on for the idle window.
  app.ui.SetEnabled(Control::SoundPracticeItem, HasSoundPractice(game));
}

}  // namespace

// Every game's list box goes off, whichever game is current, and so do the File menu and the three
// buttons.
void DisableGameControls(App& app) {
  for (const GameRow& row : GameTable()) {
    if (row.list) app.ui.SetEnabled(*row.list, false);
  }
  SetEnabledInOrder(app,
                    {Control::FileMenu, Control::StartButton, Control::InstructionsButton,
                     Control::RankingButton},
                    false);
}

void SelectGame(App& app) {
  const GameRecord& game = app.state.games[app.state.currentGame];
  app.ui.SetTitle(game.title);
  // Shooting's row asks for silence, so choosing it stops the music instead of playing the
  // catalogue track.
  if (RowOfGame(app.state.currentGame)->music == GameRow::Music::Silence) {
    StopMusic(app);
  } else {
    PlayMusic(app, game.music);
  }
  // Disabling everything and then enabling the three buttons leaves the lists and the File menu
  // off while a game is selected.
  DisableGameControls(app);
  SetEnabledInOrder(app, {Control::StartButton, Control::InstructionsButton, Control::RankingButton},
                    true);
  app.ui.SetFocus(Control::StartButton);
}

void StartGame(App& app) {
  // The File menu and the buttons are disabled before the game starts, so none of them answers
  // while it runs.
  SetEnabledInOrder(app,
                    {Control::InstructionsButton, Control::StartButton, Control::RankingButton,
                     Control::FileMenu},
                    false);
  const GameRow* row = RowOfGame(app.state.currentGame);
  // An index with no row returns with the controls already disabled and the window state
  // unchanged.
  if (row == nullptr) return;
  app.state.windowState = WindowState::GameRunning;
  // The lambda captures row and app by reference, and both outlive the call because the row lives
  // in the static table.
  CallGame(app, [&](GameContext& game) { row->start(game, app.state); });
}

void ShowInstructions(App& app) {
  // The catalogue's text for currentGame is shown as is, and because it passes through
  // ClosingAwareUi it also becomes the last message.
  app.ui.ShowMessage(app.state.games[app.state.currentGame].instructions);
}

void ShowAbout(App& app) {
  app.ui.ShowMessage("软件名称：" + app.state.appName + "\r\n版本：" + app.state.appVersion +
                     kCredits);
}

void OpenReadme(App& app) {
  // The guide is looked for beside the program, in the run directory that the Files port reports.
  const std::filesystem::path guide = app.files.RunDirectory() / "readme.txt";
  // The system's opener would fail in silence, or in a window the player cannot find.
  if (app.files.ReadFileStart(guide, 0).status != FileStart::Status::Read) {
    app.ui.ShowMessage("找不到使用说明文件：\r\n" + app.files.PathText(guide) +
                       "\r\n请把 readme.txt 放回程序所在的文件夹。");
    return;
  }
  app.ui.SetLinkTarget(guide);
  app.ui.OpenLinkTarget();
}

void ToggleMusic(App& app) {
  // The item's check mark is the music switch: it is read, flipped, and the music then follows it.
  if (app.ui.IsChecked(Control::MusicItem)) {
    app.ui.SetChecked(Control::MusicItem, false);
    StopMusic(app);
  } else {
    app.ui.SetChecked(Control::MusicItem, true);
    // Plays whatever name musicName holds.
    PlayMusic(app, app.state.musicName);
  }
}

void OnMenuCommand(App& app, MenuCommand command) {
  // Input that arrives while a game waits is dropped, as if the item had not been chosen.
  if (InputPassedOver(app)) return;
  // Game items are matched through the table first, so the switch below never sees them.
  if (const GameRow* row = RowOfMenuItem(command)) {
    ChooseGame(app, row->game);
    return;
  }
  switch (command) {
    case MenuCommand::MusicItem: ToggleMusic(app); break;
    case MenuCommand::UsageItem: OpenReadme(app); break;
    case MenuCommand::AboutItem: ShowAbout(app); break;
    case MenuCommand::SoundPracticeItem: StartSoundPractice(app); break;
    case MenuCommand::PauseItem: PauseGame(app); break;
    case MenuCommand::RepeatMessageItem: RepeatLastMessage(app); break;
    // Each volume command moves one step down or up, and ChangeMusicVolume and ChangeEffectsVolume
    // keep the limits.
    case MenuCommand::MusicVolumeDownItem: ChangeMusicVolume(app, -1); break;
    case MenuCommand::MusicVolumeUpItem: ChangeMusicVolume(app, 1); break;
    case MenuCommand::EffectsVolumeDownItem: ChangeEffectsVolume(app, -1); break;
    case MenuCommand::EffectsVolumeUpItem: ChangeEffectsVolume(app, 1); break;
    default: break;  // the games' items, above
  }
}

}  // namespace quenbo
