#pragma once

#include <cstdint>

#include "app/app.h"

namespace quenbo {

// A fresh field; its rules are those of MineField.
void NewMineField(App& app);

// Play.
void OnMineKey(App& app, std::int32_t keyCode, std::int32_t modifierState);
void MoveCursor(App& app, std::int32_t x, std::int32_t y);
void ToggleFlag(App& app);
void Dig(App& app);
void ReportStatus(App& app);
void EndMinesweeper(App& app);

}  // namespace quenbo
