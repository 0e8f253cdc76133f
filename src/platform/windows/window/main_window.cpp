#include "window/main_window.h"

#include <cwchar>
#include <cwctype>
#include <vector>

#include "ports/keys.h"
#include "session/front_end.h"
#include "system/wide_text.h"
#include "system/windows_api.h"
#include "window/window_ids.h"
// needs windows.h first
#include <commctrl.h>

namespace quenbo::windows_platform {

namespace {

constexpr wchar_t kWindowClass[] = L"QuenboMainWindow";
// Posted at creation: handled once the message loop runs, with the window on the screen.
constexpr UINT kWindowShownMessage = WM_APP + 1;

// The Shift, Ctrl and Alt keys held now, as the games count them.
std::int32_t ModifierState() {
  auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
  return (held(VK_SHIFT) ? kShiftHeld : 0) | (held(VK_CONTROL) ? kCtrlHeld : 0) |
         (held(VK_MENU) ? kAltHeld : 0);
}

bool IsButton(HWND window) {
  wchar_t className[16] = L"";
  GetClassNameW(window, className, 16);
  return lstrcmpiW(className, L"BUTTON") == 0;
}

// The lower-case letter after '&' in a caption, or 0.
wchar_t MnemonicOf(HWND window) {
  wchar_t caption[64] = L"";
  GetWindowTextW(window, caption, 64);
  const wchar_t* mark = wcschr(caption, L'&');
  return mark && mark[1] ? static_cast<wchar_t>(towlower(mark[1])) : 0;
}

std::wstring MenuItemLabel(const MenuItemDefinition& item) {
  std::wstring label = WideFromGbk(item.caption);
  const Text shortcut = ShortcutKeyName(item.shortcutKey);
  if (!shortcut.empty()) label += L"\t" + WideFromGbk(shortcut);
  return label;
}

// Ends a modal box of this program's thread (MessageBoxW and the input box are dialogs) as if
// it had been cancelled.
BOOL CALLBACK EndModalBox(HWND window, LPARAM) {
  wchar_t className[16] = L"";
  GetClassNameW(window, className, 16);
  if (lstrcmpW(className, L"#32770") == 0) EndDialog(window, IDCANCEL);
  return TRUE;
}

// The DPI functions of Windows 10 (1607) and later, looked up at run time: on earlier
// versions the window keeps the system's DPI.
template <typename Function>
Function* User32Function(const char* name) {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT DpiOf(HWND window) {
  static auto* forWindow = User32Function<UINT WINAPI(HWND)>("GetDpiForWindow");
  if (forWindow) {
    if (UINT dpi = forWindow(window)) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// The font of message boxes, made for the DPI.
HFONT MessageFontFor(UINT dpi) {
  static auto* forDpi =
      User32Function<BOOL WINAPI(UINT, UINT, PVOID, UINT, UINT)>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    return nullptr;
  }
  // Given for the system's DPI, which this window may not have.
  const UINT systemDpi = DpiOf(nullptr);
  metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                          static_cast<int>(systemDpi));
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

}  // namespace

int MainWindow::Scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi_), 96); }

void MainWindow::LayOutForDpi(UINT dpi) {
  dpi_ = dpi;
  HFONT font = MessageFontFor(dpi);
  for (const UnitDefinition& unit : MainWindowUnits()) {
    HWND handle = UnitWindow(unit.control);
    if (!handle) continue;
    const UnitPlacement& place = unit.placement;
    SetWindowPos(handle, nullptr, Scaled(place.left), Scaled(place.top), Scaled(place.width),
                 Scaled(place.height), SWP_NOZORDER | SWP_NOACTIVATE);
    if (font) SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  if (font_) DeleteObject(font_);
  font_ = font;
}

void MainWindow::EndBoxesAndWaits() {
  EnumThreadWindows(GetCurrentThreadId(), EndModalBox, 0);
  clock_->EndWaits();
}

void MainWindow::CloseLater() {
  if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
}

MainWindow::~MainWindow() {
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
  if (font_) DeleteObject(font_);
}

bool MainWindow::Create(int showCommand) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The program's own icon (resource 1), large for Alt+Tab and small for the title bar.
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                    0, 0, LR_DEFAULTSIZE));
  windowClass.hIconSm = static_cast<HICON>(
      LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&windowClass)) return false;

  menuBar_ = CreateMenus();
  UnitPlacement place = MainWindowPlacement();
  // The title is set by the core when the window reports its creation.
  HWND window =
      CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, L"",
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, place.left,
                      place.top, place.width, place.height, nullptr, menuBar_, instance_, this);
  if (!window) return false;
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  PostMessageW(window, kWindowShownMessage, 0, 0);
  return true;
}

void MainWindow::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window_ && TakeEscapeBeforeItsShortcut(message)) continue;
    if (window_ && TranslateAcceleratorW(window_, accelerators_, &message)) continue;
    if (window_ && NavigateByKeyboard(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Escape is the music switch's shortcut, but a list box may want it first (the sound practice
// ends with it).
bool MainWindow::TakeEscapeBeforeItsShortcut(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE) return false;
  for (const auto& [control, unit] : units_) {
    if (unit == message.hwnd && IsListBox(control)) return OnGameListKey(control, VK_ESCAPE);
  }
  return false;
}

// Tab and Shift+Tab move between the enabled units, Return presses the focused button (Space
// does so by itself), and Alt with a button's mnemonic presses that button. IsDialogMessage
// would do the same but also swallows the keys that open the menus.
bool MainWindow::NavigateByKeyboard(const MSG& message) {
  HWND focus = GetFocus();
  bool onButton = focus && GetParent(focus) == window_ && IsButton(focus);
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB) {
    bool backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    HWND from = focus && GetParent(focus) == window_ ? focus : nullptr;
    if (HWND next = GetNextDlgTabItem(window_, from, backwards)) ::SetFocus(next);
    return true;
  }
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && onButton) {
    SendMessageW(focus, BM_CLICK, 0, 0);
    return true;
  }
  if (message.message == WM_SYSCHAR) {
    for (const auto& [control, unit] : units_) {
      if (IsButton(unit) && IsWindowEnabled(unit) &&
          MnemonicOf(unit) == towlower(static_cast<wint_t>(message.wParam))) {
        ::SetFocus(unit);
        SendMessageW(unit, BM_CLICK, 0, 0);
        return true;
      }
    }
  }
  return false;
}

HMENU MainWindow::CreateMenus() {
  HMENU bar = CreateMenu();
  std::vector<ACCEL> shortcuts;
  for (const MenuDefinition& menu : MainWindowMenus()) {
    HMENU popup = CreatePopupMenu();
    for (const MenuItemDefinition& item : menu.items) {
      int id = MenuItemId(item.command);
      menuCommands_[id] = item.command;
      UINT flags = MF_STRING | (item.checkedAtStart ? MF_CHECKED : MF_UNCHECKED);
      AppendMenuW(popup, flags, static_cast<UINT_PTR>(id), MenuItemLabel(item).c_str());
      if (item.shortcutKey != 0) {
        shortcuts.push_back(
            ACCEL{FVIRTKEY, static_cast<WORD>(item.shortcutKey), static_cast<WORD>(id)});
      }
    }
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                WideFromGbk(menu.caption).c_str());
  }
  if (!shortcuts.empty()) {
    accelerators_ = CreateAcceleratorTableW(shortcuts.data(), static_cast<int>(shortcuts.size()));
  }
  return bar;
}

void MainWindow::CreateUnits() {
  for (const UnitDefinition& unit : MainWindowUnits()) {
    bool list = IsListBox(unit.control);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                  (list ? WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY : BS_PUSHBUTTON);
    std::wstring text = WideFromGbk(list ? unit.accessibleName : unit.caption);
    // Windows names a list box after the label directly before it (hidden ones count); Wine
    // reads the list box's own text, which a list box never shows.
    const UnitPlacement& place = unit.placement;
    if (list) {
      CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | SS_NOPREFIX, place.left, place.top,
                      place.width, place.height, window_, nullptr, instance_, nullptr);
    }
    HWND handle = CreateWindowExW(0, list ? L"LISTBOX" : L"BUTTON", text.c_str(), style,
                                  place.left, place.top, place.width, place.height, window_,
                                  reinterpret_cast<HMENU>(UnitId(unit.control)), instance_,
                                  nullptr);
    if (!handle) continue;
    // The hint's keys are the window's but while the sound practice shows in it.
    if (list) {
      SetWindowSubclass(handle, GameListProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    units_[unit.control] = handle;
  }
}

HWND MainWindow::UnitWindow(Control control) const {
  auto found = units_.find(control);
  return found == units_.end() ? nullptr : found->second;
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<MainWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      CreateUnits();
      // The window was made at the layout's size for 96 DPI; its monitor's DPI scales it.
      const UnitPlacement place = MainWindowPlacement();
      LayOutForDpi(DpiOf(window_));
      if (dpi_ != 96) {
        SetWindowPos(window_, nullptr, Scaled(place.left), Scaled(place.top), Scaled(place.width),
                     Scaled(place.height), SWP_NOZORDER | SWP_NOACTIVATE);
      }
      coreCalls_->Run([this] { OnWindowCreated(*app_); });
      return 0;
    }
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI, or the scale changed: the size Windows suggests
      // keeps the window's place and proportions.
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      LayOutForDpi(HIWORD(wParam));
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case kWindowShownMessage: coreCalls_->Run([this] { OnWindowShown(*app_); }); return 0;
    case WM_COMMAND:
      // A shortcut's command also has 1 in the high word: a list box's move has its window.
      if (lParam != 0 && HIWORD(wParam) == LBN_SELCHANGE) {
        // The player moved through a list box's lines.
        const auto line = static_cast<std::int32_t>(
            SendMessageW(reinterpret_cast<HWND>(lParam), LB_GETCURSEL, 0, 0));
        coreCalls_->Run([this, line] { OnListLineChosen(*app_, line); });
      } else {
        coreCalls_->Run([this, wParam] { OnCommand(LOWORD(wParam)); });
      }
      return 0;
    case WM_TIMER:
      coreCalls_->Run([this, wParam] {
        for (Timer timer : {Timer::GameTimer, Timer::BusyTimer}) {
          if (wParam == TimerId(timer)) OnTimerTick(*app_, timer);
        }
      });
      return 0;
    case WM_CLOSE:
      if (coreCalls_->CloseRequested()) DestroyWindow(window_);
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
      // The system may end the program as soon as this returns.
      if (wParam) {
        OnSessionEnding(*app_);
        if (coreCalls_->CloseRequested()) CloseLater();
      }
      return 0;
    case WM_DESTROY: {
      HWND window = window_;
      KillTimer(window, TimerId(Timer::GameTimer));
      KillTimer(window, TimerId(Timer::BusyTimer));
      OnWindowDestroyed(*app_);
      window_ = nullptr;
      units_.clear();
      PostQuitMessage(0);
      return DefWindowProcW(window, message, wParam, lParam);
    }
    default: return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void MainWindow::OnCommand(int id) {
  if (auto command = menuCommands_.find(id); command != menuCommands_.end()) {
    OnMenuCommand(*app_, command->second);
    return;
  }
  if (id >= kFirstUnitId && id < kFirstMenuItemId) {
    OnButtonClicked(*app_, static_cast<Control>(id - kFirstUnitId));
  }
}

LRESULT CALLBACK MainWindow::GameListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self) {
  auto* window = reinterpret_cast<MainWindow*>(self);
  switch (message) {
    case WM_GETDLGCODE:
      // Arrows, Return and Space belong to the game, also where dialog navigation runs.
      return DefSubclassProc(list, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      // What the core hands back (moving through the sound practice's lines) the list does.
      if (window->OnGameListKey(static_cast<Control>(GetDlgCtrlID(list) - kFirstUnitId), wParam)) {
        return 0;
      }
      break;
    case WM_CHAR: return 0;  // the list's type-to-search would move the selection the game set
    case WM_NCDESTROY: RemoveWindowSubclass(list, GameListProc, 0); break;
    default: break;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

bool MainWindow::OnGameListKey(Control list, WPARAM virtualKey) {
  const auto keyCode = static_cast<std::int32_t>(virtualKey);
  const std::int32_t modifiers = ModifierState();
  bool taken = true;
  coreCalls_->Run([&] { taken = OnListKey(*app_, list, keyCode, modifiers); });
  return taken;
}

}  // namespace quenbo::windows_platform
