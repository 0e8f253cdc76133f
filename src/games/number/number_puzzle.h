#pragma once

#include <cstdint>
#include <optional>

#include "app/app.h"

namespace quenbo {

void StartNumberPuzzle(App& app);
// The player's number; no value when the typed text was no 32-bit integer (always wrong).
void CheckNumberAnswer(App& app, std::optional<std::int32_t> playerNumber);

}  // namespace quenbo
