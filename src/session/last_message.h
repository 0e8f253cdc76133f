#pragma once

#include "session/app.h"

namespace quenbo {

// F2: the last message (a box, or a game's status line the player asked for) shown again,
// unchanged, in a box of its own; before the first, a box that says there is none. Input
// prompts are not messages. A running game that can pause stands still under the box.
void RepeatLastMessage(App& app);

}  // namespace quenbo
