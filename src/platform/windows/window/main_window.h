#pragma once

#include <filesystem>
#include <map>

#include "session/app.h"
#include "session/menu_commands.h"
#include "system/message_loop_clock.h"
#include "system/windows_api.h"

namespace quenbo::windows_platform {

// The one top-level window with its buttons, game list boxes, menus and timers; it is also
// the toolkit through which the core shows and asks things.
class MainWindow final : public Ui {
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
  void SetLinkTarget(const std::filesystem::path& target) override;
  void OpenLinkTarget() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK GameListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR subclassId, DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Every call into the core goes through here, so a close can wait until the core is done,
  // and a game abandoned by a close unwinds no further.
  template <typename CoreCall>
  void RunCore(CoreCall&& call);
  // A close, or the end of the session, while a core call runs: ends its box or wait, and the
  // window closes once the core has returned.
  void CloseUnderCoreCall();
  void CreateUnits();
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
  int coreCallsRunning_ = 0;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  HMENU menuBar_ = nullptr;
  HACCEL accelerators_ = nullptr;
  std::map<Control, HWND> units_;
  std::map<int, MenuCommand> menuCommands_;
  std::filesystem::path linkTarget_;
};

}  // namespace quenbo::windows_platform
