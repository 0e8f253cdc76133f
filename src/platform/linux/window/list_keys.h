#pragma once

#include <cstdint>
#include <optional>

namespace quenbo::linux_platform {

// A key-down as the game list boxes report it: a Windows virtual-key code and the Shift (1),
// Ctrl (2) and Alt (4) keys held with it.
struct ListKey {
  std::int32_t keyCode;
  std::int32_t modifierState;
  bool operator==(const ListKey&) const = default;
};

// The key a toolkit key-down (wxWidgets key code and modifiers) stands for in a game's list
// box, where the core decides about it (a game's keys, the sound practice's), or none.
std::optional<ListKey> ToListKey(int wxKeyCode, int wxModifiers);

// Keys no game takes that still belong to the window: moving the focus, the menus and their
// shortcuts. Every other key the core does not hand back stays in the list box without
// changing it.
bool IsWindowKey(int wxKeyCode, int wxModifiers);

}  // namespace quenbo::linux_platform
