/*
 * Holds the fixed table of the four games and looks rows up by catalogue index, menu item, list
 * control or timer. Each row fills designated fields with lambdas that pass the shared GameContext
 * and that game's own part of AppState to the game's functions. Fields left out keep GameRow's
 * defaults, so the number puzzle has no list, keys or timers, and only shooting and mines can
 * pause. Lookups return a pointer into the static vector, which stays valid for the program's
 * life, or null when nothing matches.
 */
#include "session/game_table.h"

#include <algorithm>

#include "games/mines/minesweeper.h"
#include "games/number/number_puzzle.h"
#include "games/shooting/shooting.h"
#include "games/swap/swap_game.h"
#include "model/catalogue.h"

namespace quenbo {

namespace {

// One row per game; each handler hands the game its own part of the state.
const std::vector<GameRow> kGames = {
    {
        .game = kShootingGame,
        .menuItem = MenuCommand::ShootingItem,
        .menuCaption = "快枪射击(&S)",
        .list = Control::ShootingList,
        .listPlacement = {50, 50, 200, 30},
        .listName = "射击列表框",
        .start = [](GameContext& game, AppState& state) { StartShootingRound(game, state.shooting); },
        .onKey = [](GameContext& game, AppState& state, std::int32_t keyCode,
                    std::int32_t modifierState) {
          // The raw virtual-key code and modifier mask are passed through untouched, and the game
          // decodes them itself.
          OnShootingKey(game, state.shooting, keyCode, modifierState);
        },
        .timers = {Timer::GameTimer, Timer::BusyTimer},
        .onTimer =
            [](GameContext& game, AppState& state, Timer timer) {
              // This row lists only GameTimer and BusyTimer, so the else branch stands for
              // BusyTimer.
              if (timer == Timer::GameTimer) {
                OnGameTimer(game, state.shooting);
              } else {
                OnBusyTimer(game, state.shooting);
              }
            },
        .pause = [](GameContext& game,
                    AppState& state) { PauseShootingRound(game, state.shooting); },
        .resume = [](GameContext& game,
                     AppState& state) { ResumeShootingRound(game, state.shooting); },
        .resetPlay = [](AppState& state) { ResetShootingPlay(state.shooting); },
        .music = GameRow::Music::Silence,
        .practiceSounds = ShootingPracticeSounds,
    },
    {
        .game = kNumberGame,
        .menuItem = MenuCommand::NumberItem,
        .menuCaption = "数字推测(&M)",
        .start = [](GameContext& game, AppState& state) { PlayNumberGame(game, state.number); },
        .resetPlay = [](AppState& state) { ResetNumberPlay(state.number); },
        .practiceSounds = NumberPracticeSounds,
    },
    {
        .game = kSwapGame,
        .menuItem = MenuCommand::SwapItem,
        .menuCaption = "换位猜物(&E)",
        .list = Control::SwapList,
        .listPlacement = {50, 100, 200, 30},
        .listName = "换位猜物列表框",
        .start = [](GameContext& game, AppState& state) { StartSwapRound(game, state.swap); },
        .onKey = [](GameContext& game, AppState& state, std::int32_t keyCode,
                    std::int32_t modifierState) {
          // The swap game gets keys but has no timers or pause, so it is held only by its own
          // boxes.
          OnSwapKey(game, state.swap, keyCode, modifierState);
        },
        .resetPlay = [](AppState& state) { ResetSwapPlay(state.swap); },
        .practiceSounds = SwapPracticeSounds,
    },
    {
        .game = kMineGame,
        .menuItem = MenuCommand::MineItem,
        .menuCaption = "经典扫雷(&M)",
        .list = Control::MineList,
        .listPlacement = {50, 150, 200, 30},
        .listName = "扫雷列表框",
        .start = [](GameContext& game, AppState& state) { NewMineField(game, state.mines); },
        .onKey = [](GameContext& game, AppState& state, std::int32_t keyCode,
                    std::int32_t modifierState) {
          // Mines has pause and resume but no resetPlay, so ResetPlayState leaves its state alone.
          OnMineKey(game, state.mines, keyCode, modifierState);
        },
        .pause = [](GameContext& game, AppState& state) { PauseMinesweeper(game, state.mines); },
        .resume = [](GameContext& game, AppState& state) { ResumeMinesweeper(game, state.mines); },
        .practiceSounds = MinesPracticeSounds,
    },
};

// The search is linear in catalogue order and the first match wins, so a timer listed by two rows
// would go to the earlier row.
template <typename Matches>
const GameRow* FindRow(Matches matches) {
  const auto found = std::find_if(kGames.begin(), kGames.end(), matches);
  // &*found turns the iterator into a pointer into kGames.
  return found == kGames.end() ? nullptr : &*found;
}

}  // namespace

// The span views the static vector directly, without a copy.
std::span<const GameRow> GameTable() { return kGames; }

const GameRow* RowOfGame(std::int32_t game) {
  // Rows match on their game field, not on their position in the vector.
  return FindRow([game](const GameRow& row) { return row.game == game; });
}

const GameRow* RowOfMenuItem(MenuCommand item) {
  return FindRow([item](const GameRow& row) { return row.menuItem == item; });
}

const GameRow* RowOfList(Control list) {
  // A row without a list holds an empty optional, which never equals a Control, so the number
  // puzzle is never found here.
  return FindRow([list](const GameRow& row) { return row.list == list; });
}

const GameRow* RowOfTimer(Timer timer) {
  return FindRow([timer](const GameRow& row) {
    // A row matches when its timers contain this timer, so rows with no timers never match.
    return std::find(row.timers.begin(), row.timers.end(), timer) != row.timers.end();
  });
}

}  // namespace quenbo
