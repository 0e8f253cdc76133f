/*
 * Carries out the core's Ui calls on the main window. List, button and focus calls go to the child
 * window that UnitWindow finds for the control. The File menu and its two items are changed
 * through the menu bar, and timers are keyed by TimerId on the main window. Text crosses from the
 * core's GBK Text to wide strings and back. Each modal box goes through ShowBox, which filters
 * held keys while the box is up and gives the focus back afterwards.
 */
#include <optional>

#include "model/typed_number.h"
#include "session/front_end.h"
#include "system/wide_text.h"
#include "system/windows_api.h"
#include "window/held_key_filter.h"
#include "window/input_box.h"
#include "window/main_window.h"
#include "window/window_ids.h"
// needs windows.h first
#include <shellapi.h>

namespace quenbo::windows_platform {

namespace {

// SetEnabled grays the whole File menu by its position in the bar, so this must match where the
// menu is placed in the bar.
constexpr int kFileMenuPosition = 0;

// Shows a modal box. A key held down when it opens does not dismiss it by repeating, and when
// it closes the focus goes back to the control that had it: Windows would leave it on the bare
// main window, where a screen reader has nothing to read.
template <typename Box>
auto ShowBox(HeldKeyFilter::Box kind, Box box) {
  // Taken before the box opens, while the control that has the focus is still known.
  HWND focus = GetFocus();
  // The filter lives only inside this lambda, so it is gone before the focus is restored below.
  auto result = [&] {
    HeldKeyFilter heldKeys(kind);
    return box();
  }();
  // The old control may have been destroyed or disabled while the box was open; in that case the
  // focus is left where Windows put it.
  if (focus && IsWindow(focus) && IsWindowEnabled(focus)) ::SetFocus(focus);
  return result;
}

}  // namespace

void MainWindow::SetTitle(const Text& title) {
  SetWindowTextW(window_, WideFromGbk(title).c_str());
}

void MainWindow::SetEnabled(Control control, bool enabled) {
  UINT state = enabled ? MF_ENABLED : MF_GRAYED;
  // A change to a top-level menu shows only once DrawMenuBar redraws the bar.
  if (control == Control::FileMenu) {
    EnableMenuItem(menuBar_, kFileMenuPosition, MF_BYPOSITION | state);
    DrawMenuBar(window_);
  } else if (control == Control::MusicItem) {
    EnableMenuItem(menuBar_, MenuItemId(MenuCommand::MusicItem), MF_BYCOMMAND | state);
  } else if (control == Control::SoundPracticeItem) {
    EnableMenuItem(menuBar_, MenuItemId(MenuCommand::SoundPracticeItem), MF_BYCOMMAND | state);
  } else if (HWND unit = UnitWindow(control)) {
    EnableWindow(unit, enabled);
  }
}

void MainWindow::SetChecked(Control item, bool checked) {
  // Only the music item carries a check mark; any other control is ignored.
  if (item != Control::MusicItem) return;
  CheckMenuItem(menuBar_, MenuItemId(MenuCommand::MusicItem),
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool MainWindow::IsChecked(Control item) {
  if (item != Control::MusicItem) return false;
  UINT state = GetMenuState(menuBar_, MenuItemId(MenuCommand::MusicItem), MF_BYCOMMAND);
  // GetMenuState returns -1 for an item that does not exist, and -1 has every bit set, MF_CHECKED
  // included; that case reads as unchecked.
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void MainWindow::SetFocus(Control control) {
  if (HWND unit = UnitWindow(control)) ::SetFocus(unit);
}

void MainWindow::SetTimerPeriod(Timer timer, int milliseconds) {
  // A period of 0 or less stops the timer. SetTimer with an id already in use replaces its period,
  // so a running timer starts over.
  if (milliseconds <= 0) {
    KillTimer(window_, TimerId(timer));
  } else {
    SetTimer(window_, TimerId(timer), static_cast<UINT>(milliseconds), nullptr);
  }
}

void MainWindow::ClearList(Control list) {
  if (HWND unit = UnitWindow(list)) SendMessageW(unit, LB_RESETCONTENT, 0, 0);
}

void MainWindow::AddListItem(Control list, const Text& item) {
  if (HWND unit = UnitWindow(list)) {
    std::wstring line = WideFromGbk(item);
    SendMessageW(unit, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
}

void MainWindow::SelectListItem(Control list, int index) {
  // An index of -1 leaves no item selected.
  if (HWND unit = UnitWindow(list)) SendMessageW(unit, LB_SETCURSEL, index, 0);
}

void MainWindow::ShowMessage(const Text& message) {
  // Converted once, before the box opens, so every showing in the loop below reuses them.
  const std::wstring words = WideFromGbk(message);
  const std::wstring caption = WideFromGbk(MessageBoxCaption());
  ShowBox(HeldKeyFilter::Box::Message, [&] {
    int result;
    do {
      // The call returns only after a showing that ends with a result other than
      // kBoxPresentedAgain.
      result = MessageBoxW(window_, words.c_str(), caption.c_str(), MB_OK);
    } while (result == kBoxPresentedAgain);
    return result;
  });
}

InputResult MainWindow::InputText(const Text& prompt, const Text& caption, Text& variable) {
  std::optional<std::wstring> typed = ShowBox(HeldKeyFilter::Box::Input, [&] {
    // The variable's current text pre-fills the box.
    return AskForText(window_, WideFromGbk(prompt), WideFromGbk(caption), WideFromGbk(variable));
  });
  // On cancel the variable keeps its old text.
  if (!typed) return InputResult::Cancelled;
  variable = GbkFromWide(*typed);
  return InputResult::Confirmed;
}

std::optional<Text> MainWindow::TextOfOpenInputBox() {
  // Qualified so that it reaches the input box's free function of the same name, not this member.
  const std::optional<std::wstring> typed = windows_platform::TextOfOpenInputBox();
  if (!typed) return std::nullopt;
  return GbkFromWide(*typed);
}

InputResult MainWindow::InputInteger(const Text& prompt, const Text& caption,
                                     const Text& initialText, std::int32_t& variable) {
  std::optional<std::wstring> typed = ShowBox(HeldKeyFilter::Box::Input, [&] {
    // Pre-filled from initialText, not from the variable, which changes only when a number is
    // confirmed.
    return AskForText(window_, WideFromGbk(prompt), WideFromGbk(caption), WideFromGbk(initialText));
  });
  if (!typed) return InputResult::Cancelled;
  // Confirmed text that does not parse as a 32-bit integer, such as "abc", gives NotANumber and
  // leaves the variable untouched.
  std::optional<std::int32_t> number = ParseTypedInteger(GbkFromWide(*typed));
  if (!number) return InputResult::NotANumber;
  variable = *number;
  return InputResult::Confirmed;
}

void MainWindow::SetLinkTarget(const std::filesystem::path& target) { linkTarget_ = target; }

void MainWindow::OpenLinkTarget() {
  // With no target set, nothing is opened.
  if (linkTarget_.empty()) return;
  ShellExecuteW(window_, L"open", linkTarget_.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace quenbo::windows_platform
