#pragma once

#include <cstdint>

#include "app/app.h"

namespace quenbo {

// The window's raw events as every front end reports them: each goes to the one operation it
// stands for, so no front end decides which game a key or a tick belongs to.

bool IsGameList(Control control);

void OnButtonClicked(App& app, Control button);
// A key-down in a game list box: a virtual-key code and the Shift, Ctrl and Alt keys held.
void OnListKey(App& app, Control list, std::int32_t keyCode, std::int32_t modifierState);
void OnTimerTick(App& app, Timer timer);

}  // namespace quenbo
