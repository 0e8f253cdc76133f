#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "ports/ui.h"
#include "system/wait_clock.h"
#include "window/box_key_filter.h"
#include "window/key_watch.h"

class wxFrame;
class wxListBox;
class wxMenuBar;
class wxMenuItem;
class wxString;
class wxTimer;
class wxWindow;

namespace quenbo::linux_platform {

// The units of the main window that the core addresses; the window owns them all.
struct WindowUnits {
  wxFrame* frame = nullptr;
  std::map<Control, wxWindow*> controls;  // buttons and list boxes
  std::map<Control, wxListBox*> lists;
  wxMenuBar* menuBar = nullptr;
  int fileMenuIndex = 0;
  wxMenuItem* musicItem = nullptr;
  wxMenuItem* practiceItem = nullptr;
  std::map<Timer, wxTimer*> timers;
};

// The core's window operations on the wxWidgets main window, from its creation to its end.
class WindowUi final : public Ui {
 public:
  explicit WindowUi(WaitClock& clock) : clock_(clock) {}

  void Attach(const WindowUnits& units);
  void Detach();

  void SetTitle(const Text& title) override;
  void SetEnabled(Control control, bool enabled) override;
  void SetChecked(Control item, bool checked) override;
  bool IsChecked(Control item) override;
  void SetFocus(Control control) override;
  void SetTimerPeriod(Timer timer, int milliseconds) override;

  void ClearList(Control list) override;
  void AddListItem(Control list, const Text& item) override;
  void SelectListItem(Control list, int index) override;

  void ShowMessage(const Text& message) override;
  InputResult InputText(const Text& prompt, const Text& caption, Text& variable) override;
  InputResult InputInteger(const Text& prompt, const Text& caption, const Text& initialText,
                           std::int32_t& variable) override;
  std::optional<Text> TextOfOpenInputBox() override;

  void SetLinkTarget(const std::filesystem::path& target) override { linkTarget_ = target; }
  void OpenLinkTarget() override;

 private:
  class OpenBox;

  void ShowBox(const wxString& message);
  // The players' guide in a box of the window's own, when no program on the desktop opens it.
  void ShowGuideText(const std::filesystem::path& file);
  // The typed text, or none when the box was cancelled.
  std::optional<Text> AskText(const Text& prompt, const Text& caption, const Text& initialText);

  WaitClock& clock_;
  WindowUnits units_;
  BoxKeyFilter boxKeys_;
  std::unique_ptr<BoxKeyWatch> boxKeyWatch_;
  std::filesystem::path linkTarget_;
};

}  // namespace quenbo::linux_platform
