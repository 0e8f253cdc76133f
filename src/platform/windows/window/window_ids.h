#pragma once

#include "session/front_end.h"

namespace quenbo::windows_platform {

// Child-window, menu-command and timer identifiers of the main window, clear of the
// identifiers Windows gives its own commands (IDOK, IDCANCEL ...).
constexpr int kFirstUnitId = 100;
constexpr int kFirstMenuItemId = 200;

constexpr int UnitId(Control control) { return kFirstUnitId + static_cast<int>(control); }
constexpr int MenuItemId(MenuCommand command) {
  return kFirstMenuItemId + static_cast<int>(command);
}
constexpr unsigned TimerId(Timer timer) { return 1 + static_cast<unsigned>(timer); }

}  // namespace quenbo::windows_platform
