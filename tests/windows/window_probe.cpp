// Reads what the Quenbo window shows from outside the program, the way an accessibility
// client would: the title, the box in front and the focused control. Each command waits
// until its condition holds and exits 0, or prints what it found at the timeout and exits 1.
//   window_probe wait-title TEXT SECONDS
//   window_probe wait-box TEXT SECONDS     a box in front whose texts contain TEXT
//   window_probe wait-focus TEXT SECONDS   the focused control's text (a list: its selected line);
//                                          a TEXT ending in '*' matches the start of the text
//   window_probe close - 0                 asks the main window to close (WM_CLOSE), as
//                                          another program or taskkill does
#include <windows.h>

#include <cwchar>
#include <string>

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

std::wstring WindowText(HWND window) {
  wchar_t text[4096] = L"";
  GetWindowTextW(window, text, 4096);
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
    Sleep(50);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    Print(L"usage: window_probe wait-title|wait-box|wait-focus|close TEXT SECONDS");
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
  if (command == L"wait-box") {
    return WaitFor(seconds, [&](std::wstring& found) {
      HWND box = BoxInFront();
      found = box ? BoxTexts(box) : L"(no box in front)";
      return box && found.find(wanted) != std::wstring::npos;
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
  Print(L"unknown command");
  return 2;
}
