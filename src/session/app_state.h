#pragma once

#include <cstdint>
#include <optional>

#include "games/mines/mines_state.h"
#include "games/number/number_state.h"
#include "games/shooting/shooting_state.h"
#include "games/swap/swap_state.h"
#include "model/catalogue.h"
#include "model/rank_entry.h"
#include "model/text.h"
#include "model/volume_settings.h"

namespace quenbo {

enum class WindowState { Idle, GameSelected, GameRunning };

// The one record of global state; every field starts zero, false or empty, but the volumes,
// which start at their defaults until the settings file is read. Each game keeps its own part;
// what is left is the program's.
struct AppState {
  std::int32_t currentGame = 0;
  Catalogue games;
  Text musicName;
  Text appName;
  Text appVersion;

  RankingTable rankings;
  std::int32_t score = 0;  // of the game just ended, while its completion runs
  Text playerName;

  // Idle: a game is chosen from the File menu; GameSelected: until Start is pressed;
  // GameRunning: until the game has ended.
  WindowState windowState = WindowState::Idle;

  ShootingState shooting;
  NumberState number;
  SwapState swap;
  MinesState mines;

  // Beyond the games: the sound practice, shown in the selected game's list box, and the line
  // the player is on (0 is the heading).
  bool practising = false;
  std::int32_t practiceLine = 0;
  // The game whose sounds are listed; 0 while the idle window's practice asks for the game.
  std::int32_t practiceGame = 0;
  // The text of the last message the player was shown (a box, or a game's status line), to
  // be heard again; none before the first.
  std::optional<Text> lastMessage;
  // Whether music sounds now: the switch is on and the last request played some.
  bool musicPlaying = false;
  VolumeSettings volume;
  // The player has been told that no sound device could be opened (once a run).
  bool toldSoundDeviceMissing = false;
};

// Gives the arrays their start shape: games, rankings, targets, blankTarget, field, blankCell.
void AllocateAppState(AppState& state);

}  // namespace quenbo
