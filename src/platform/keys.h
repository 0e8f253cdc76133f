#pragma once

namespace quenbo {

// Windows virtual-key codes: every front end reports keys with these, whatever its toolkit.
enum VirtualKey : int {
  kKeyReturn = 13,
  kKeyControl = 17,
  kKeySpace = 32,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
};

// The modifier state reported with a key: the keys held with it, one bit each.
enum ModifierKey : int {
  kShiftHeld = 1,
  kCtrlHeld = 2,
  kAltHeld = 4,
};

}  // namespace quenbo
