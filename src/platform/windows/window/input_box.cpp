/*
 * Shows a modal one-line text prompt without a resource: DialogTemplate writes the header and four
 * items into a vector of WORDs, and AskForText hands that buffer and an InputBoxState to
 * DialogBoxIndirectParamW. InputBoxProc fills in the caption, prompt and entry at WM_INITDIALOG
 * and copies the entry back on OK. openBox names the box being shown, so TextOfOpenInputBox can
 * read its entry meanwhile.
 */
#include "window/input_box.h"

#include <vector>

namespace quenbo::windows_platform {

namespace {

constexpr int kPromptId = 1001;
constexpr int kEntryId = 1002;
// Predefined window classes of dialog templates.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// Writes a dialog template word by word; items start on DWORD boundaries.
class DialogTemplate {
 public:
  // Must be called first and only once, with itemCount equal to the number of Item calls that
  // follow. With DS_SETFONT set, the point size and face close the header: 13 words of fields plus
  // 13 for the face, 26 in all.
  void Dialog(DWORD style, int itemCount, short width, short height) {
    Dword(style);
    Dword(0);  // extended style
    words_.push_back(static_cast<WORD>(itemCount));
    Coordinates(0, 0, width, height);
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    words_.push_back(0);  // the caption is set when the box opens
    words_.push_back(9);  // point size of DS_SETFONT
    String(L"MS Shell Dlg");
  }

  void Item(WORD windowClass, int id, DWORD style, short x, short y, short width, short height,
            const wchar_t* text = L"") {
    // An odd word count gets one pad word. The header ends at 26 words and needs none, but the
    // prompt item adds 13, so a pad precedes the entry item.
    if (words_.size() % 2 != 0) words_.push_back(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Coordinates(x, y, width, height);
    words_.push_back(static_cast<WORD>(id));
    words_.push_back(0xFFFF);
    words_.push_back(windowClass);
    String(text);
    words_.push_back(0);  // no creation data
  }

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Dword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void Coordinates(short x, short y, short width, short height) {
    for (short value : {x, y, width, height}) words_.push_back(static_cast<WORD>(value));
  }
  void String(const wchar_t* text) {
    for (; *text; ++text) words_.push_back(static_cast<WORD>(*text));
    words_.push_back(0);
  }

  std::vector<WORD> words_;  // the allocator aligns the start to more than a DWORD
};

// Lives on AskForText's stack for the whole modal call. The references point at the caller's
// strings, and typed is written only on OK.
struct InputBoxState {
  const std::wstring& prompt;
  const std::wstring& caption;
  const std::wstring& initialText;
  std::wstring typed;
};

// The box being asked, on the window's thread.
HWND openBox = nullptr;

std::wstring EntryText(HWND box) {
  HWND entry = GetDlgItem(box, kEntryId);
  // Allows one more than the length for the terminating null that GetWindowTextW writes, then cuts
  // to the count it reports; "abc" gives a buffer of 4, trimmed to 3.
  std::wstring typed(static_cast<size_t>(GetWindowTextLengthW(entry)) + 1, L'\0');
  typed.resize(
      static_cast<size_t>(GetWindowTextW(entry, typed.data(), static_cast<int>(typed.size()))));
  return typed;
}

INT_PTR CALLBACK InputBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<InputBoxState*>(lParam);
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      openBox = box;
      SetWindowTextW(box, state->caption.c_str());
      SetDlgItemTextW(box, kPromptId, state->prompt.c_str());
      SetDlgItemTextW(box, kEntryId, state->initialText.c_str());
      HWND entry = GetDlgItem(box, kEntryId);
      // Selects all of the initial text, so the first key typed replaces it.
      SendMessageW(entry, EM_SETSEL, 0, -1);
      SetFocus(entry);
      return FALSE;  // the focus has been placed
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(box, DWLP_USER));
        // Copied now, while the entry still exists; the box is gone by the time
        // DialogBoxIndirectParamW returns.
        state->typed = EntryText(box);
        EndDialog(box, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(box, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

std::optional<std::wstring> AskForText(HWND owner, const std::wstring& prompt,
                                       const std::wstring& caption,
                                       const std::wstring& initialText) {
  DialogTemplate form;
  form.Dialog(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 4, 240,
              112);
  // The prompt is the label directly before the entry: screen readers read it as its name.
  form.Item(kStaticClass, kPromptId, SS_LEFT | SS_NOPREFIX, 7, 7, 226, 52);
  form.Item(kEditClass, kEntryId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 64, 226, 14);
  form.Item(kButtonClass, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 126, 88, 50, 16, L"确定");
  form.Item(kButtonClass, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 183, 88, 50, 16, L"取消");
  InputBoxState state{prompt, caption, initialText, {}};
  // Kept and restored so that, once this box closes, openBox again names the box that was open
  // before it, or none.
  HWND const outer = openBox;
  INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.get(), owner,
                                           InputBoxProc, reinterpret_cast<LPARAM>(&state));
  openBox = outer;
  if (result != IDOK) return std::nullopt;
  return state.typed;
}

std::optional<std::wstring> TextOfOpenInputBox() {
  if (openBox == nullptr || !IsWindow(openBox)) return std::nullopt;
  return EntryText(openBox);
}

}  // namespace quenbo::windows_platform
