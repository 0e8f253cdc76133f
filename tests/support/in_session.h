#pragma once

#include "session/game_call.h"

namespace quenbo::testing {

// Calls one operation of a game as the session does: the program is its context, and a game
// that reports its end is completed once the operation has returned.
template <typename State, typename... Params, typename... Args>
void InSession(App& app, void (*operation)(GameContext&, State&, Params...), State& state,
               Args... args) {
  CallGame(app, [&](GameContext& context) { operation(context, state, args...); });
}

}  // namespace quenbo::testing
