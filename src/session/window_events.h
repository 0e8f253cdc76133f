#pragma once

#include "session/app.h"
#include "session/front_end.h"

namespace quenbo {

// The window's events are declared in the session's face (front_end.h).

// Whether the player's input is passed over now: a game waits.
bool InputPassedOver(const App& app);

}  // namespace quenbo
