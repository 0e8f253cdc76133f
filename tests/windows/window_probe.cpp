// Reads what the Quenbo window shows from outside the program, the way an accessibility
// client would: the title, the box in front and the focused control. Each command waits
// until its condition holds and exits 0, or prints what it found at the timeout and exits 1.
//   window_probe wait-title TEXT SECONDS
//   window_probe wait-shown TEXT SECONDS   the main window has the title, is on the screen and
//                                          is in front (or a box of its own is): keys reach it
//   window_probe wait-box TEXT SECONDS     a box in front whose texts contain TEXT
//   window_probe box-handle TEXT 0         the handle of the box in front, if its texts contain TEXT
//   window_probe wait-box-again HANDLE|TEXT SECONDS  a box in front whose texts contain TEXT,
//                                          other than the box HANDLE (from box-handle): opened anew
//   window_probe wait-focus TEXT SECONDS   the focused control's text (a list: its selected line);
//                                          a TEXT ending in '*' matches the start of the text
//   window_probe wait-names TEXT SECONDS   what a screen reader names the controls of the box in
//                                          front, else of the main window: one line per control
//                                          that Tab reaches, in tab order, "NAME<tab>LABEL", where
//                                          NAME is the MSAA name and LABEL the text of a STATIC
//                                          directly before the control (line breaks as \n)
//   window_probe wait-repeats VK SECONDS   the virtual key VK (a decimal code) goes down five
//                                          times: a held key's auto-repeats reach the programs
//   window_probe close - 0                 asks the main window to close (WM_CLOSE), as
//                                          another program or taskkill does
//   window_probe shortcut-target LNK 0     the program a shortcut (.lnk) starts, as the shell
//                                          resolves it
//   window_probe sizes - 0                 the main window's size and each button's, as
//                                          "NAME<tab>WIDTH<tab>HEIGHT" lines (GetWindowRect), the
//                                          window first, named "window"
//   window_probe time-box KEYS|TEXT SECONDS  presses KEYS (virtual key codes, decimal, joined by
//                                          '+': each goes down in turn, then up in the reverse
//                                          order) and prints the milliseconds until a box in
//                                          front contains TEXT
#include <windows.h>
// needs windows.h first
#include <oleacc.h>
#include <shobjidl.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kMainWindowClass[] = L"QuenboMainWindow";

void Print(const std::wstring& text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  bytes += '\n';
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
            &written, nullptr);
}

// Asks the window itself: GetWindowText would not see what was typed into another
// program's entry.
std::wstring WindowText(HWND window) {
  wchar_t text[4096] = L"";
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      5000, &copied);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

HWND MainWindow() { return FindWindowW(kMainWindowClass, nullptr); }

// The caption and every child's text of a box, one per line.
std::wstring BoxTexts(HWND box) {
  std::wstring texts = WindowText(box);
  EnumChildWindows(
      box,
      [](HWND child, LPARAM collected) -> BOOL {
        *reinterpret_cast<std::wstring*>(collected) += L"\n" + WindowText(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// The modal box of the program that is in front, if any.
HWND BoxInFront() {
  HWND main = MainWindow();
  HWND front = GetForegroundWindow();
  if (!main || !front || front == main || ClassOf(front) != L"#32770") return nullptr;
  DWORD mainProcess = 0;
  DWORD frontProcess = 0;
  GetWindowThreadProcessId(main, &mainProcess);
  GetWindowThreadProcessId(front, &frontProcess);
  return mainProcess == frontProcess ? front : nullptr;
}

std::wstring FocusedText() {
  HWND main = MainWindow();
  if (!main) return L"";
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) || !info.hwndFocus) {
    return L"";
  }
  if (ClassOf(info.hwndFocus) == L"ListBox") {
    LRESULT index = SendMessageW(info.hwndFocus, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return L"";
    wchar_t line[1024] = L"";
    if (SendMessageW(info.hwndFocus, LB_GETTEXTLEN, index, 0) >= 1024) return L"";
    SendMessageW(info.hwndFocus, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line));
    return line;
  }
  return WindowText(info.hwndFocus);
}

std::wstring ShownOnOneLine(std::wstring text) {
  std::wstring line;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == L'\r' && at + 1 < text.size() && text[at + 1] == L'\n') continue;
    if (text[at] == L'\n' || text[at] == L'\r') {
      line += L"\\n";
    } else {
      line += text[at];
    }
  }
  return line;
}

// The name an MSAA client such as NVDA reads for the control.
std::wstring AccessibleName(HWND control) {
  IAccessible* accessible = nullptr;
  // mingw's IID_IAccessible is an import thunk, not the interface id.
  if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&accessible)))) {
    return L"(no accessible object)";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring result = L"(no name)";
  if (SUCCEEDED(accessible->get_accName(self, &name)) && name) result = name;
  SysFreeString(name);
  accessible->Release();
  return result;
}

std::wstring ControlNames(HWND window) {
  std::wstring lines;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) == 0) continue;
    HWND before = GetWindow(child, GW_HWNDPREV);
    std::wstring label = before && ClassOf(before) == L"Static" ? WindowText(before) : L"";
    if (!lines.empty()) lines += L"\n";
    lines += ShownOnOneLine(AccessibleName(child)) + L"\t" + ShownOnOneLine(label);
  }
  return lines;
}

// Counts the key's presses as they come from the keyboard, before any program sees them.
int keyToCount = 0;
int keyPresses = 0;
LRESULT CALLBACK CountKeyPresses(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN) &&
      static_cast<int>(reinterpret_cast<KBDLLHOOKSTRUCT*>(lParam)->vkCode) == keyToCount) {
    ++keyPresses;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

template <typename Look>
int WaitFor(double seconds, Look look) {
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  std::wstring found;
  for (;;) {
    if (look(found)) {
      Print(found);
      return 0;
    }
    if (GetTickCount64() >= end) {
      Print(L"timed out; found: " + found);
      return 1;
    }
    // Pumps messages while it waits: a keyboard hook is called through them.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

// Sends the chord through the system's input queue, as a keyboard does.
void PressChord(const std::wstring& keys) {
  std::vector<INPUT> inputs;
  for (size_t start = 0; start < keys.size();) {
    size_t end = keys.find(L'+', start);
    if (end == std::wstring::npos) end = keys.size();
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(std::wcstol(keys.substr(start, end - start).c_str(), nullptr, 10));
    inputs.push_back(input);
    start = end + 1;
  }
  const size_t downs = inputs.size();
  for (size_t index = downs; index-- > 0;) {
    INPUT up = inputs[index];
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(up);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

int TimeBox(const std::wstring& keysAndText, double seconds) {
  const size_t bar = keysAndText.find(L'|');
  const std::wstring text = keysAndText.substr(bar + 1);
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  PressChord(keysAndText.substr(0, bar));
  for (;;) {
    HWND box = BoxInFront();
    QueryPerformanceCounter(&now);
    const double ms = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                      static_cast<double>(frequency.QuadPart);
    if (box && BoxTexts(box).find(text) != std::wstring::npos) {
      Print(std::to_wstring(ms));
      return 0;
    }
    if (ms > seconds * 1000) {
      Print(L"timed out");
      return 1;
    }
    Sleep(1);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    Print(L"usage: window_probe COMMAND TEXT SECONDS, with the commands listed in its source");
    return 2;
  }
  std::wstring command = argv[1];
  std::wstring wanted = argv[2];
  double seconds = std::wcstod(argv[3], nullptr);
  if (command == L"wait-title") {
    return WaitFor(seconds, [&](std::wstring& found) {
      HWND main = MainWindow();
      found = main ? WindowText(main) : L"(no window)";
      return main && found == wanted;
    });
  }
  if (command == L"wait-shown") {
    return WaitFor(seconds, [&](std::wstring& found) {
      HWND main = MainWindow();
      HWND front = GetForegroundWindow();
      const bool inFront = main && front &&
                           GetWindowThreadProcessId(front, nullptr) ==
                               GetWindowThreadProcessId(main, nullptr);
      found = !main ? L"(no window)"
                    : WindowText(main) + (IsWindowVisible(main) ? L", shown" : L", hidden") +
                          (inFront ? L", in front" : L", behind");
      return main && WindowText(main) == wanted && IsWindowVisible(main) && inFront;
    });
  }
  if (command == L"wait-box") {
    return WaitFor(seconds, [&](std::wstring& found) {
      HWND box = BoxInFront();
      found = box ? BoxTexts(box) : L"(no box in front)";
      return box && found.find(wanted) != std::wstring::npos;
    });
  }
  if (command == L"box-handle") {
    HWND box = BoxInFront();
    if (!box || BoxTexts(box).find(wanted) == std::wstring::npos) {
      Print(L"no box with the text in front");
      return 1;
    }
    Print(std::to_wstring(reinterpret_cast<UINT_PTR>(box)));
    return 0;
  }
  if (command == L"wait-box-again") {
    const size_t bar = wanted.find(L'|');
    const std::wstring before = wanted.substr(0, bar);
    const std::wstring text = wanted.substr(bar + 1);
    return WaitFor(seconds, [&](std::wstring& found) {
      HWND box = BoxInFront();
      found = box ? BoxTexts(box) : L"(no box in front)";
      if (box && std::to_wstring(reinterpret_cast<UINT_PTR>(box)) == before) {
        found = L"(the same box) " + found;
        return false;
      }
      return box && found.find(text) != std::wstring::npos;
    });
  }
  if (command == L"close") {
    HWND main = MainWindow();
    if (!main || !PostMessageW(main, WM_CLOSE, 0, 0)) {
      Print(L"no window to close");
      return 1;
    }
    return 0;
  }
  if (command == L"wait-focus") {
    return WaitFor(seconds, [&](std::wstring& found) {
      found = FocusedText();
      if (!wanted.empty() && wanted.back() == L'*') {
        return found.compare(0, wanted.size() - 1, wanted, 0, wanted.size() - 1) == 0;
      }
      return found == wanted;
    });
  }
  if (command == L"wait-names") {
    CoInitialize(nullptr);
    return WaitFor(seconds, [&](std::wstring& found) {
      HWND window = BoxInFront();
      if (!window) window = MainWindow();
      found = window ? ControlNames(window) : L"(no window)";
      return window && found.find(wanted) != std::wstring::npos;
    });
  }
  if (command == L"wait-repeats") {
    keyToCount = static_cast<int>(std::wcstol(wanted.c_str(), nullptr, 10));
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, CountKeyPresses, GetModuleHandleW(nullptr), 0);
    int result = WaitFor(seconds, [&](std::wstring& found) {
      found = std::to_wstring(keyPresses) + L" presses";
      return keyPresses >= 5;
    });
    UnhookWindowsHookEx(hook);
    return result;
  }
  if (command == L"sizes") {
    HWND main = MainWindow();
    if (!main) {
      Print(L"no window");
      return 1;
    }
    auto size = [](const std::wstring& name, HWND window) {
      RECT rect{};
      GetWindowRect(window, &rect);
      Print(name + L"\t" + std::to_wstring(rect.right - rect.left) + L"\t" +
            std::to_wstring(rect.bottom - rect.top));
    };
    size(L"window", main);
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (lstrcmpiW(ClassOf(child).c_str(), L"Button") == 0) size(WindowText(child), child);
    }
    return 0;
  }
  if (command == L"shortcut-target") {
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    wchar_t target[MAX_PATH] = L"";
    bool found = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IShellLinkW, reinterpret_cast<void**>(&link))) &&
                 SUCCEEDED(link->QueryInterface(IID_IPersistFile,
                                                reinterpret_cast<void**>(&file))) &&
                 SUCCEEDED(file->Load(wanted.c_str(), STGM_READ)) &&
                 link->GetPath(target, MAX_PATH, nullptr, 0) == S_OK;
    if (file) file->Release();
    if (link) link->Release();
    Print(found ? std::wstring(target) : L"(no target)");
    return found ? 0 : 1;
  }
  if (command == L"time-box") return TimeBox(wanted, seconds);
  Print(L"unknown command");
  return 2;
}
