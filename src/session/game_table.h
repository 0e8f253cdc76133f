#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "games/game_context.h"
#include "model/practice_sounds.h"
#include "model/text.h"
#include "ports/ui.h"
#include "session/app_state.h"
#include "session/menu_commands.h"
#include "session/window_definition.h"

namespace quenbo {

// One game as the session knows it. The session names no game: selection, start, keys,
// ticks, music and the sound practice read the running or selected game's row.
struct GameRow {
  std::int32_t game;  // its catalogue index: the value of currentGame, and its ranking row

  MenuCommand menuItem;  // the File-menu item that selects it
  Text menuCaption;

  // The list box its keys come from and its lines are read in; a game played in boxes alone
  // has none (and no key handler).
  std::optional<Control> list = {};
  UnitPlacement listPlacement = {};
  Text listName = {};  // what a screen reader calls the list box

  void (*start)(GameContext&, AppState&) = nullptr;
  void (*onKey)(GameContext&, AppState&, std::int32_t keyCode,
                std::int32_t modifierState) = nullptr;
  // The timers it runs, and their ticks.
  std::vector<Timer> timers = {};
  void (*onTimer)(GameContext&, AppState&, Timer) = nullptr;
  // How it stands still under a box of the program's own (a pause, a message heard again) and
  // goes on after it; none for a game that waits in its own boxes, which nothing can pause.
  void (*pause)(GameContext&, AppState&) = nullptr;
  void (*resume)(GameContext&, AppState&) = nullptr;
  // The counters of a fresh game, set when the program starts and after every game.
  void (*resetPlay)(AppState&) = nullptr;

  // Selecting it plays its catalogue music; a game played by its own sounds (the shooting
  // targets' positions must be heard clearly) stops the music instead.
  enum class Music { Catalogue, Silence } music = Music::Catalogue;

  // The sounds its practice lists, or none (no practice).
  std::vector<PracticeSound> (*practiceSounds)() = nullptr;
};

// Every game, in catalogue order.
std::span<const GameRow> GameTable();
// None for an index, item or control that belongs to no game.
const GameRow* RowOfGame(std::int32_t game);
const GameRow* RowOfMenuItem(MenuCommand item);
const GameRow* RowOfList(Control list);
const GameRow* RowOfTimer(Timer timer);

}  // namespace quenbo
