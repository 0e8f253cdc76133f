#pragma once

#include <optional>
#include <vector>

#include "model/text.h"
#include "ports/ui.h"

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
  PauseItem,
  RepeatMessageItem,
};

// What every front end builds: the main window, its units and its menus.
struct UnitPlacement {
  int left, top, width, height;
};

struct UnitDefinition {
  Control control;
  Text caption;  // empty for the list boxes
  UnitPlacement placement;
  Text accessibleName = {};  // what a screen reader calls a list box; a button says its caption
};

struct MenuItemDefinition {
  MenuCommand command;
  Text caption;
  bool checkable = false;
  bool checkedAtStart = false;
  int shortcutKey = 0;  // a virtual-key code; 0 for none
};

struct MenuDefinition {
  Text caption;
  std::vector<MenuItemDefinition> items;
  std::optional<Control> control = {};  // FileMenu, which the core disables; none for the rest
};

UnitPlacement MainWindowPlacement();
// Buttons first, then the list boxes, in tab order.
std::vector<UnitDefinition> MainWindowUnits();
// Left to right.
std::vector<MenuDefinition> MainWindowMenus();
// The name of a menu item's shortcut key as the menus show it after the caption ("Esc", "F2",
// "Pause"); empty for none.
Text ShortcutKeyName(int virtualKey);
// The caption of every message box the program shows.
Text MessageBoxCaption();

}  // namespace quenbo
