/*
 * Turns toolkit key-downs into the keys a game's list box hands to the core, and sorts out which
 * other keys still belong to the window. ToListKey joins a mapped key code with its Shift, Ctrl
 * and Alt flags; IsWindowKey is asked separately, for keys with no mapping.
 */
#include "window/list_keys.h"

#include <wx/defs.h>

#include "ports/keys.h"

namespace quenbo::linux_platform {

namespace {

// Other modifiers, such as Meta, are dropped: Shift+Ctrl gives kShiftHeld | kCtrlHeld.
std::int32_t ModifierState(int wxModifiers) {
  return ((wxModifiers & wxMOD_SHIFT) ? kShiftHeld : 0) |
         ((wxModifiers & wxMOD_CONTROL) ? kCtrlHeld : 0) |
         ((wxModifiers & wxMOD_ALT) ? kAltHeld : 0);
}

// Each keypad key maps to the same code as its main key. Letters arrive as uppercase codes, so 'P'
// catches p too.
std::optional<std::int32_t> VirtualKey(int wxKeyCode) {
  switch (wxKeyCode) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return kKeyReturn;
    case WXK_CONTROL: return kKeyControl;
    case WXK_ESCAPE: return kKeyEscape;
    case WXK_SPACE: return kKeySpace;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return kKeyPageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return kKeyPageDown;
    case WXK_END:
    case WXK_NUMPAD_END: return kKeyEnd;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: return kKeyHome;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return kKeyLeft;
    case WXK_UP:
    case WXK_NUMPAD_UP: return kKeyUp;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return kKeyRight;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return kKeyDown;
    case 'P': return kKeyP;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<ListKey> ToListKey(int wxKeyCode, int wxModifiers) {
  const std::optional<std::int32_t> keyCode = VirtualKey(wxKeyCode);
  // A key with no mapping gives none, whatever modifiers are held.
  if (!keyCode) return std::nullopt;
  return ListKey{*keyCode, ModifierState(wxModifiers)};
}

bool IsWindowKey(int wxKeyCode, int wxModifiers) {
  // Any Alt or Ctrl chord counts before the key itself is looked at.
  if (wxModifiers & (wxMOD_ALT | wxMOD_CONTROL)) return true;
  if (wxKeyCode >= WXK_F1 && wxKeyCode <= WXK_F24) return true;
  switch (wxKeyCode) {
    case WXK_TAB:
    case WXK_ESCAPE:
    case WXK_PAUSE:
    case WXK_ALT:
    case WXK_SHIFT:
    case WXK_MENU:
    case WXK_WINDOWS_MENU: return true;
    default: return false;
  }
}

}  // namespace quenbo::linux_platform
