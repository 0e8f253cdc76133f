#pragma once

#include <cstdint>

#include "app/app.h"
#include "model/bowl_exchange.h"

namespace quenbo {

void StartSwapRound(App& app);
void OnSwapKey(App& app, std::int32_t keyCode, std::int32_t modifierState);
void CheckSwapAnswer(App& app, std::int32_t choice);

}  // namespace quenbo
