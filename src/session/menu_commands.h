/*
 * Declares the menu and button actions that other session files call directly, alongside the front
 * end's OnMenuCommand.
 */
#pragma once

#include <cstdint>

#include "session/app.h"
#include "session/front_end.h"
#include "session/window_definition.h"

namespace quenbo {

void DisableGameControls(App& app);
void SelectGame(App& app);
void StartGame(App& app);
void ShowInstructions(App& app);
void ShowAbout(App& app);
void OpenReadme(App& app);
void ToggleMusic(App& app);


}  // namespace quenbo
