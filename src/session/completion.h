#pragma once

#include "session/app.h"

namespace quenbo {

// The one common end of every game: idle window, menu music, score, ranking.
void FinishGame(App& app);

}  // namespace quenbo
