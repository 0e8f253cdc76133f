#pragma once

#include <filesystem>
#include <map>
#include <optional>

#include "session/front_end.h"
#include "system/message_loop_clock.h"
#include "system/windows_api.h"

namespace quenbo::windows_platform {

// The one top-level window with its buttons, game list boxes, menus and timers; it is also
// the toolkit through which the core shows and asks things.
class MainWindow final : public Ui, private WindowCloser {
 public:
  explicit MainWindow(HINSTANCE instance) : instance_(instance) {}
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The program whose events this window delivers, and the clock whose waits a close ends;
  // set before Create.
  void Attach(App& app, MessageLoopClock& clock) {
    app_ = &app;
    clock_ = &clock;
    coreCalls_.emplace(app, static_cast<WindowCloser&>(*this));
  }
  // Creating the window runs the core's window-created handler before any input is read.
  bool Create(int showCommand);
  // Returns once the window has been destroyed and the core has been told so.
  void RunMessageLoop();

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
  void SetLinkTarget(const std::filesystem::path& target) override;
  void OpenLinkTarget() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK GameListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR subclassId, DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // WindowCloser: the dialog boxes of this thread and the clock's waits end; a close comes
  // back as a posted WM_CLOSE.
  void EndBoxesAndWaits() override;
  void CloseLater() override;
  void CreateUnits();
  // Places the window's units and sets their font for the window's DPI: the layout's pixels
  // are those at 96 DPI.
  void LayOutForDpi(UINT dpi);
  int Scaled(int pixels) const;
  HMENU CreateMenus();
  bool NavigateByKeyboard(const MSG& message);
  void OnCommand(int id);
  // False when the core hands the key back to the list box.
  bool OnGameListKey(Control list, WPARAM virtualKey);
  bool TakeEscapeBeforeItsShortcut(const MSG& message);
  HWND UnitWindow(Control control) const;

  HINSTANCE instance_;
  App* app_ = nullptr;
  MessageLoopClock* clock_ = nullptr;
  std::optional<CoreCalls> coreCalls_;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  UINT dpi_ = 96;
  HMENU menuBar_ = nullptr;
  HACCEL accelerators_ = nullptr;
  std::map<Control, HWND> units_;
  std::map<int, MenuCommand> menuCommands_;
  std::filesystem::path linkTarget_;
};

}  // namespace quenbo::windows_platform
