#include "session/sound_practice.h"

#include <optional>
#include <string>
#include <vector>

#include "ports/keys.h"
#include "session/game_table.h"
#include "session/sounds.h"

namespace quenbo {

namespace {

constexpr Control kSelectedGameControls[] = {Control::StartButton, Control::InstructionsButton,
                                             Control::RankingButton, Control::SoundPracticeItem};

// The sounds of the game, listed in the game's own list box; none for a game without either.
std::optional<std::vector<PracticeSound>> PracticeSoundsOf(std::int32_t game) {
  const GameRow* row = RowOfGame(game);
  if (row == nullptr || !row->list || row->practiceSounds == nullptr) return std::nullopt;
  return row->practiceSounds();
}

// The practice shows in the list box of the game whose sounds it lists.
Control ListOf(std::int32_t game) { return *RowOfGame(game)->list; }

Text Heading(const Text& gameTitle, std::size_t soundCount) {
  return gameTitle + "声音练习，共" + std::to_string(soundCount) +
         "个声音：上下光标键逐个试听，空格键再听一遍，回车或Esc键结束";
}

void PlayLine(App& app, std::int32_t line) {
  const auto sounds = PracticeSoundsOf(app.state.currentGame);
  if (!sounds || line < 1 || line > static_cast<std::int32_t>(sounds->size())) return;
  const PracticeSound& sound = (*sounds)[static_cast<std::size_t>(line - 1)];
  if (sound.kind == PracticeSound::Kind::Cue) {
    PlayCue(app, sound.name);
  } else {
    PlayTargetSound(app, sound.name);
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
  const auto sounds = PracticeSoundsOf(state.currentGame);
  if (!sounds || state.practising) return;
  // Start would run the game under the practice lines: only the practice's own keys lead out.
  for (Control control : kSelectedGameControls) app.ui.SetEnabled(control, false);
  state.practising = true;
  state.practiceLine = 0;
  const Control list = ListOf(state.currentGame);
  app.ui.SetEnabled(list, true);
  app.ui.ClearList(list);
  app.ui.AddListItem(list, Heading(state.games[state.currentGame].title, sounds->size()));
  for (const PracticeSound& sound : *sounds) app.ui.AddListItem(list, sound.line);
  app.ui.SelectListItem(list, 0);
  app.ui.SetFocus(list);
}

void OnPracticeLineChosen(App& app, std::int32_t line) {
  if (!app.state.practising) return;
  app.state.practiceLine = line;
  PlayLine(app, line);
}

bool OnPracticeKey(App& app, std::int32_t keyCode, std::int32_t modifierState) {
  if (modifierState != 0) return true;
  if (MovesThroughLines(keyCode)) return false;
  switch (keyCode) {
    case kKeySpace: PlayLine(app, app.state.practiceLine); break;
    case kKeyReturn:
    case kKeyEscape: EndSoundPractice(app); break;
    default: break;
  }
  return true;
}

void EndSoundPractice(App& app) {
  AppState& state = app.state;
  if (!state.practising) return;
  state.practising = false;
  const Control list = ListOf(state.currentGame);
  app.ui.ClearList(list);
  app.ui.SetEnabled(list, false);
  for (Control control : kSelectedGameControls) app.ui.SetEnabled(control, true);
  app.ui.SetFocus(Control::StartButton);
}

}  // namespace quenbo
