/*
 * Checks the keyboard mapping for list windows. ToListKey turns a wxWidgets key code and modifiers
 * into a ListKey, a key number with a modifier mask, or nullopt for keys the list does not take.
 * IsWindowKey tells which keys are left to the window for focus, menus and shortcuts.
 */
#include "window/list_keys.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

namespace quenbo::linux_platform {
namespace {

// One expectation: a wx key code, its modifier flags, and the ListKey expected or nullopt.
struct KeyCase {
  int wxKeyCode;
  int wxModifiers;
  std::optional<ListKey> key;
};

TEST(ListKeys, GameKeysArriveAsVirtualKeysWithTheHeldModifiers) {
  // The cases fix the mask as Shift 1, Control 2 and Alt 4, added up, so Shift+Alt on Return gives
  // 5. Numpad keys map to the same numbers as their main keys. Control pressed alone is a key with
  // its own bit set, while Shift alone gives nullopt, as do letters other than P, digits and F5.
  const KeyCase cases[] = {
      {WXK_LEFT, wxMOD_NONE, ListKey{37, 0}},
      {WXK_UP, wxMOD_NONE, ListKey{38, 0}},
      {WXK_RIGHT, wxMOD_NONE, ListKey{39, 0}},
      {WXK_DOWN, wxMOD_NONE, ListKey{40, 0}},
      {WXK_NUMPAD_UP, wxMOD_NONE, ListKey{38, 0}},
      {WXK_SPACE, wxMOD_NONE, ListKey{32, 0}},
      {WXK_RETURN, wxMOD_NONE, ListKey{13, 0}},
      {WXK_NUMPAD_ENTER, wxMOD_NONE, ListKey{13, 0}},
      {WXK_LEFT, wxMOD_SHIFT, ListKey{37, 1}},
      {WXK_DOWN, wxMOD_CONTROL, ListKey{40, 2}},
      {WXK_SPACE, wxMOD_ALT, ListKey{32, 4}},
      {WXK_RETURN, wxMOD_SHIFT | wxMOD_ALT, ListKey{13, 5}},
      {WXK_CONTROL, wxMOD_CONTROL, ListKey{17, 2}},
      {WXK_CONTROL, wxMOD_CONTROL | wxMOD_SHIFT, ListKey{17, 3}},
      {WXK_ESCAPE, wxMOD_NONE, ListKey{27, 0}},
      {WXK_HOME, wxMOD_NONE, ListKey{36, 0}},
      {WXK_END, wxMOD_NONE, ListKey{35, 0}},
      {WXK_PAGEUP, wxMOD_NONE, ListKey{33, 0}},
      {WXK_NUMPAD_PAGEDOWN, wxMOD_SHIFT, ListKey{34, 1}},
      {'P', wxMOD_NONE, ListKey{80, 0}},  // the pause
      {'P', wxMOD_SHIFT, ListKey{80, 1}},
      {'A', wxMOD_NONE, std::nullopt},
      {'1', wxMOD_NONE, std::nullopt},
      {WXK_F5, wxMOD_NONE, std::nullopt},
      {WXK_SHIFT, wxMOD_SHIFT, std::nullopt},
  };
  // The streamed code and modifiers name the failing case in the output.
  for (const KeyCase& c : cases) {
    EXPECT_EQ(ToListKey(c.wxKeyCode, c.wxModifiers), c.key) << c.wxKeyCode << "/" << c.wxModifiers;
  }
}

// Tab in both directions, Escape, several function keys, Pause and Alt combinations must all stay
// with the window.
TEST(ListKeys, FocusMovesMenusAndShortcutsStayWithTheWindow) {
  EXPECT_TRUE(IsWindowKey(WXK_TAB, wxMOD_NONE));
  EXPECT_TRUE(IsWindowKey(WXK_TAB, wxMOD_SHIFT));
  EXPECT_TRUE(IsWindowKey(WXK_ESCAPE, wxMOD_NONE));
  EXPECT_TRUE(IsWindowKey(WXK_F10, wxMOD_NONE));
  EXPECT_TRUE(IsWindowKey(WXK_F5, wxMOD_NONE));
  EXPECT_TRUE(IsWindowKey(WXK_F8, wxMOD_NONE));
  EXPECT_TRUE(IsWindowKey(WXK_F2, wxMOD_NONE));
  EXPECT_TRUE(IsWindowKey(WXK_PAUSE, wxMOD_NONE));
  EXPECT_TRUE(IsWindowKey('F', wxMOD_ALT));
  EXPECT_TRUE(IsWindowKey(WXK_F4, wxMOD_ALT));
}

// Each key is checked both bare and with Shift, so the window may claim neither form.
TEST(ListKeys, TypingAndListMovesStayInTheListWithoutEffect) {
  for (int key : {int('A'), int('z'), int('5'), int(WXK_HOME), int(WXK_END), int(WXK_PAGEUP),
                  int(WXK_PAGEDOWN), int(WXK_DELETE), int(WXK_BACK)}) {
    EXPECT_FALSE(IsWindowKey(key, wxMOD_NONE)) << key;
    EXPECT_FALSE(IsWindowKey(key, wxMOD_SHIFT)) << key;
  }
}

}  // namespace
}  // namespace quenbo::linux_platform
