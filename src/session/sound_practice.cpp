#include "session/sound_practice.h"

#include <optional>
#include <string>
#include <vector>

#include "ports/keys.h"
#include "session/game_table.h"
#include "session/lifecycle.h"
#include "session/sounds.h"

namespace quenbo {

namespace {

constexpr Control kSelectedGameControls[] = {Control::StartButton, Control::InstructionsButton,
                                             Control::RankingButton, Control::SoundPracticeItem};
// In the idle window the practice shows in the hint's list box, where a game is chosen first.
constexpr Control kIdleControls[] = {Control::FileMenu, Control::SoundPracticeItem};

std::optional<std::vector<PracticeSound>> PracticeSoundsOf(std::int32_t game) {
  const GameRow* row = RowOfGame(game);
  if (row == nullptr || row->practiceSounds == nullptr) return std::nullopt;
  return row->practiceSounds();
}

// A game's practice shows in its own list box; that of a game played in boxes alone, and every
// practice begun in the idle window, in the hint's.
Control PracticeList(const AppState& state) {
  if (state.windowState == WindowState::Idle) return Control::HintList;
  const GameRow* row = RowOfGame(state.practiceGame);
  return row != nullptr && row->list ? *row->list : Control::HintList;
}

Text Heading(const Text& gameTitle, std::size_t soundCount) {
  return gameTitle + "声音练习，共" + std::to_string(soundCount) +
         "个声音：上下光标键逐个试听，空格键再听一遍，回车或Esc键结束";
}

const Text kChoiceHeading = "声音练习：上下光标键选择游戏，回车键听这个游戏的声音，Esc键结束";

// Fills the practice's list with the heading and the lines, and gives it the focus on the
// heading.
void ShowLines(App& app, const Text& heading, const std::vector<Text>& lines) {
  const Control list = PracticeList(app.state);
  app.state.practiceLine = 0;
  app.ui.SetEnabled(list, true);
  app.ui.ClearList(list);
  app.ui.AddListItem(list, heading);
  for (const Text& line : lines) app.ui.AddListItem(list, line);
  app.ui.SelectListItem(list, 0);
  app.ui.SetFocus(list);
}

void ListSoundsOf(App& app, std::int32_t game) {
  const auto sounds = PracticeSoundsOf(game);
  if (!sounds) return;
  app.state.practiceGame = game;
  std::vector<Text> lines;
  for (const PracticeSound& sound : *sounds) lines.push_back(sound.line);
  ShowLines(app, Heading(app.state.games[game].title, sounds->size()), lines);
}

// The idle window's practice asks for the game first: a line per game, in catalogue order.
void ListGames(App& app) {
  app.state.practiceGame = 0;
  std::vector<Text> lines;
  for (const GameRow& row : GameTable()) lines.push_back(app.state.games[row.game].title);
  ShowLines(app, kChoiceHeading, lines);
}

bool ChoosingGame(const AppState& state) { return state.practiceGame == 0; }

void PlayLine(App& app, std::int32_t line) {
  const auto sounds = PracticeSoundsOf(app.state.practiceGame);
  if (!sounds || line < 1 || line > static_cast<std::int32_t>(sounds->size())) return;
  const PracticeSound& sound = (*sounds)[static_cast<std::size_t>(line - 1)];
  if (sound.kind == PracticeSound::Kind::Cue) {
    PlayCue(app, sound.name);
  } else {
    PlayTargetSound(app, sound.name);
  }
}

// Return: on a game's line while choosing, that game's sounds; anywhere else the end.
void OnReturn(App& app) {
  const std::span<const GameRow> games = GameTable();
  const std::int32_t line = app.state.practiceLine;
  if (!ChoosingGame(app.state)) {
    EndSoundPractice(app);
  } else if (line >= 1 && line <= static_cast<std::int32_t>(games.size())) {
    ListSoundsOf(app, games[static_cast<std::size_t>(line - 1)].game);
  }
}

bool MovesThroughLines(std::int32_t keyCode) {
  switch (keyCode) {
    case kKeyUp:
    case kKeyDown:
    case kKeyPageUp:
    case kKeyPageDown:
    case kKeyHome:
    case kKeyEnd: return true;
    default: return false;
  }
}

}  // namespace

bool HasSoundPractice(std::int32_t game) { return PracticeSoundsOf(game).has_value(); }

void StartSoundPractice(App& app) {
  AppState& state = app.state;
  if (state.practising) return;
  if (state.windowState == WindowState::Idle) {
    // Choosing a game from the File menu would leave the practice under it.
    for (Control control : kIdleControls) app.ui.SetEnabled(control, false);
    state.practising = true;
    ListGames(app);
  } else if (state.windowState == WindowState::GameSelected &&
             HasSoundPractice(state.currentGame)) {
    // Start would run the game under the practice lines: only the practice's own keys lead out.
    for (Control control : kSelectedGameControls) app.ui.SetEnabled(control, false);
    state.practising = true;
    ListSoundsOf(app, state.currentGame);
  }
}

void OnPracticeLineChosen(App& app, std::int32_t line) {
  if (!app.state.practising) return;
  app.state.practiceLine = line;
  // A game's line is read by the screen reader; a sound's line plays its sound as well.
  if (!ChoosingGame(app.state)) PlayLine(app, line);
}

bool OnPracticeKey(App& app, std::int32_t keyCode, std::int32_t modifierState) {
  if (modifierState != 0) return true;
  if (MovesThroughLines(keyCode)) return false;
  switch (keyCode) {
    case kKeySpace: PlayLine(app, app.state.practiceLine); break;
    case kKeyReturn: OnReturn(app); break;
    case kKeyEscape: EndSoundPractice(app); break;
    default: break;
  }
  return true;
}

void EndSoundPractice(App& app) {
  AppState& state = app.state;
  if (!state.practising) return;
  const Control list = PracticeList(state);
  state.practising = false;
  state.practiceGame = 0;
  app.ui.ClearList(list);
  if (state.windowState == WindowState::Idle) {
    for (Control control : kIdleControls) app.ui.SetEnabled(control, true);
    ShowIdleHint(app);
    return;
  }
  app.ui.SetEnabled(list, false);
  for (Control control : kSelectedGameControls) app.ui.SetEnabled(control, true);
  app.ui.SetFocus(Control::StartButton);
}

}  // namespace quenbo
