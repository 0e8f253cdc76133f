#pragma once

#include <cstdint>

#include "app/app.h"

namespace quenbo {

// Bowl positions, also the digit that ends the position cues.
enum BowlPosition : std::int32_t { kMiddleBowl = 1, kLeftBowl = 2, kRightBowl = 3 };

void StartSwapRound(App& app);
void OnSwapKey(App& app, std::int32_t keyCode, std::int32_t modifierState);
void CheckSwapAnswer(App& app, std::int32_t choice);

}  // namespace quenbo
