#pragma once

#include <functional>

#include "games/game_context.h"
#include "session/app.h"

namespace quenbo {

// One call into a game, with the program as its context. A game that reports its end is
// completed by FinishGame with its score once the call has returned.
void CallGame(App& app, const std::function<void(GameContext&)>& call);

}  // namespace quenbo
