#include "window/input_box.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace quenbo::linux_platform {

namespace {

class InputBox final : public wxDialog {
 public:
  InputBox(wxWindow* parent, const wxString& prompt, const wxString& caption,
           const wxString& initialText)
      : wxDialog(parent, wxID_ANY, caption) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // One label for the whole prompt, created just before the entry: the toolkit takes it as
    // the entry's name, so a screen reader reads every line of it when the entry has the focus.
    column->Add(new wxStaticText(this, wxID_ANY, prompt), wxSizerFlags().Border());
    // The entry takes Return itself: the dialog's default button would wait for its activation
    // timeout before the answer goes on.
    entry_ = new wxTextCtrl(this, wxID_ANY, initialText, wxDefaultPosition, wxDefaultSize,
                            wxTE_PROCESS_ENTER);
    entry_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    column->Add(entry_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM));

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, wxString::FromUTF8("确定")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    buttons->Realize();
    column->Add(buttons, wxSizerFlags().Right().Border());
    SetSizerAndFit(column);
    CentreOnParent();

    entry_->SetFocus();
    // Typing replaces what the box offers.
    entry_->SelectAll();
  }

  wxString Typed() const { return entry_->GetValue(); }

 private:
  wxTextCtrl* entry_;
};

// The box being asked, on the toolkit's thread.
InputBox* openBox = nullptr;

}  // namespace

std::optional<wxString> AskForText(wxWindow* parent, const wxString& prompt,
                                   const wxString& caption, const wxString& initialText) {
  InputBox box(parent, prompt, caption, initialText);
  InputBox* const outer = openBox;
  openBox = &box;
  const int ended = box.ShowModal();
  openBox = outer;
  if (ended != wxID_OK) return std::nullopt;
  return box.Typed();
}

std::optional<wxString> TextOfOpenInputBox() {
  if (openBox == nullptr) return std::nullopt;
  return openBox->Typed();
}

}  // namespace quenbo::linux_platform
