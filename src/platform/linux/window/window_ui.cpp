#include "window/window_ui.h"

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "model/typed_number.h"
#include "session/front_end.h"
#include "window/desktop_opener.h"
#include "window/gtk_bridge.h"
#include "window/input_box.h"
#include "window/readme_box.h"
#include "window/wx_text.h"

namespace quenbo::linux_platform {

// A screen reader takes the window that is active when it is told of a key for the one it
// has announced. A box that became active before the keys that led to it reached the screen
// reader is taken for announced already, and only its button is read. So a box opens once every
// key is up and handed on to the screen reader (or after kHeldKeyWait while a key is held); if
// the toolkit stopped waiting for the screen reader to take a key, the box's words are
// presented again once it is up. Keys held when it opens do not reach it by repeating; when one
// that repeated into it (each repeat, echoed, cut the screen reader's words) is let go, its
// words are presented again. Closed when it ends.
class WindowUi::OpenBox {
 public:
  OpenBox(WindowUi& ui, const wxString& words) : ui_(ui) {
    BoxKeyWatch& watch = *ui.boxKeyWatch_;
    opened_ = ui.clock_.WaitUntil([&watch] { return watch.KeysUpAndHandedOn(); }, kHeldKeyWait);
    if (!opened_) return;  // the window is closing
    ui.boxKeys_.BoxOpened(watch.KeysDownNow());
    outerBoxWords_ = std::exchange(watch.onRepeatedKeyLetGo,
                                   [words] { DescribeFocusedControlOfBox(words); });
    if (watch.ScreenReaderBehind()) {
      // Once the box is up with its focus.
      presentAgain_.Bind(wxEVT_TIMER, [this, words](wxTimerEvent&) {
        if (DescribeFocusedControlOfBox(words)) presentAgain_.Stop();
      });
      presentAgain_.Start(kLookForTheBoxEvery);
    }
  }
  ~OpenBox() {
    if (!opened_) return;
    ui_.boxKeys_.BoxClosed();
    ui_.boxKeyWatch_->onRepeatedKeyLetGo = std::move(outerBoxWords_);
  }
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;

  // False: the window is closing, and the box must not open.
  bool Opened() const { return opened_; }

 private:
  // Longer than a key is down when pressed and let go, short beside the time a box is read.
  static constexpr int kHeldKeyWait = 400;
  static constexpr int kLookForTheBoxEvery = 20;

  WindowUi& ui_;
  bool opened_ = false;
  std::function<void()> outerBoxWords_;
  wxTimer presentAgain_;
};

void WindowUi::Attach(const WindowUnits& units) {
  units_ = units;
  boxKeyWatch_ = std::make_unique<BoxKeyWatch>(boxKeys_);
}

void WindowUi::Detach() {
  boxKeyWatch_.reset();
  units_ = {};
}

void WindowUi::SetTitle(const Text& title) { units_.frame->SetTitle(ToWx(title)); }

void WindowUi::SetEnabled(Control control, bool enabled) {
  switch (control) {
    case Control::FileMenu: units_.menuBar->EnableTop(units_.fileMenuIndex, enabled); break;
    case Control::MusicItem: units_.musicItem->Enable(enabled); break;
    case Control::SoundPracticeItem: units_.practiceItem->Enable(enabled); break;
    default: units_.controls.at(control)->Enable(enabled); break;
  }
}

void WindowUi::SetChecked(Control item, bool checked) {
  if (item == Control::MusicItem) units_.musicItem->Check(checked);
}

bool WindowUi::IsChecked(Control item) {
  return item == Control::MusicItem && units_.musicItem->IsChecked();
}

void WindowUi::SetFocus(Control control) {
  // Menus take no focus; a disabled control refuses it by itself.
  if (auto found = units_.controls.find(control); found != units_.controls.end()) {
    found->second->SetFocus();
  }
}

void WindowUi::SetTimerPeriod(Timer timer, int milliseconds) {
  wxTimer& wxtimer = *units_.timers.at(timer);
  if (milliseconds > 0) {
    wxtimer.Start(milliseconds);
  } else {
    wxtimer.Stop();
  }
}

void WindowUi::ClearList(Control list) { units_.lists.at(list)->Clear(); }

void WindowUi::AddListItem(Control list, const Text& item) {
  units_.lists.at(list)->Append(ToWx(item));
}

void WindowUi::SelectListItem(Control list, int index) {
  wxListBox& box = *units_.lists.at(list);
  // The shooting list has no items: selecting its first one selects nothing, as on other
  // toolkits, instead of raising the toolkit's assertion box over the game.
  if (index < 0 || static_cast<unsigned>(index) >= box.GetCount()) return;
  box.SetSelection(index);
}

void WindowUi::ShowMessage(const Text& message) { ShowBox(ToWx(message)); }

void WindowUi::ShowBox(const wxString& message) {
  OpenBox open(*this, message);
  if (!open.Opened()) return;
  // No icon: with one, screen readers name the box after the icon ("Information") instead of
  // its caption.
  wxMessageDialog box(units_.frame, message, ToWx(MessageBoxCaption()), wxOK | wxICON_NONE);
  box.ShowModal();
}

std::optional<Text> WindowUi::AskText(const Text& prompt, const Text& caption,
                                      const Text& initialText) {
  OpenBox open(*this, ToWx(prompt));
  if (!open.Opened()) return std::nullopt;
  const std::optional<wxString> typed =
      AskForText(units_.frame, ToWx(prompt), ToWx(caption), ToWx(initialText));
  if (!typed) return std::nullopt;
  return FromWx(*typed);
}

InputResult WindowUi::InputText(const Text& prompt, const Text& caption, Text& variable) {
  const std::optional<Text> typed = AskText(prompt, caption, variable);
  if (!typed) return InputResult::Cancelled;
  variable = *typed;
  return InputResult::Confirmed;
}

std::optional<Text> WindowUi::TextOfOpenInputBox() {
  const std::optional<wxString> typed = linux_platform::TextOfOpenInputBox();
  if (!typed) return std::nullopt;
  return FromWx(*typed);
}

InputResult WindowUi::InputInteger(const Text& prompt, const Text& caption,
                                   const Text& initialText, std::int32_t& variable) {
  const std::optional<Text> typed = AskText(prompt, caption, initialText);
  if (!typed) return InputResult::Cancelled;
  const std::optional<std::int32_t> number = ParseTypedInteger(*typed);
  if (!number) return InputResult::NotANumber;
  variable = *number;
  return InputResult::Confirmed;
}

void WindowUi::OpenLinkTarget() {
  // Without a program that opens it, the guide is shown in a box of our own.
  const std::filesystem::path target = linkTarget_;
  if (!OpenOnDesktop(target, [this, target] { ShowGuideText(target); })) ShowGuideText(target);
}

void WindowUi::ShowGuideText(const std::filesystem::path& file) {
  if (units_.frame == nullptr) return;  // the opener failed after the window had closed
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string text = TextFileToUtf8(bytes);
  ShowReadmeBox(units_.frame, wxString::FromUTF8("使用说明"),
                wxString::FromUTF8(text.data(), text.size()));
}

}  // namespace quenbo::linux_platform
