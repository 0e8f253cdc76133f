#pragma once

#include <cstdint>

#include "session/app.h"

namespace quenbo {

// The File, Settings and Help menu items.
enum class MenuCommand {
  ShootingItem,
  NumberItem,
  SwapItem,
  MineItem,
  MusicItem,
  UsageItem,
  AboutItem,
  SoundPracticeItem,
  MusicVolumeDownItem,
  MusicVolumeUpItem,
  EffectsVolumeDownItem,
  EffectsVolumeUpItem,
};

void DisableGameControls(App& app);
void SelectGame(App& app);
void StartGame(App& app);
void ShowInstructions(App& app);
void ShowAbout(App& app);
void OpenReadme(App& app);
void ToggleMusic(App& app);

// A click on a menu item: the File items make their game current and select it.
void OnMenuCommand(App& app, MenuCommand command);

}  // namespace quenbo
