#pragma once

namespace quenbo {

// Windows virtual-key codes: every front end reports keys with these, whatever its toolkit.
enum VirtualKey : int {
  kKeyReturn = 13,
  kKeyControl = 17,
  kKeyPause = 19,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyP = 'P',
  kKeyF1 = 0x70,  // F2 to F12 follow it
  kKeyF2 = kKeyF1 + 1,
  kKeyF5 = kKeyF1 + 4,
  kKeyF6 = kKeyF1 + 5,
  kKeyF7 = kKeyF1 + 6,
  kKeyF8 = kKeyF1 + 7,
};

// The modifier state reported with a key: the keys held with it, one bit each.
enum ModifierKey : int {
  kShiftHeld = 1,
  kCtrlHeld = 2,
  kAltHeld = 4,
};

}  // namespace quenbo
