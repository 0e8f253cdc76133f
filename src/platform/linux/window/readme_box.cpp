#include "window/readme_box.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "window/layout_scale.h"

namespace quenbo::linux_platform {

namespace {

const char kBoxName[] = "quenbo-readme";

class ReadmeBox final : public wxDialog {
 public:
  ReadmeBox(wxWindow* parent, const wxString& title, const wxString& text)
      : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(640, 480),
                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, kBoxName) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Created just before the field, the label names it for a screen reader.
    column->Add(new wxStaticText(this, wxID_ANY, title + wxString::FromUTF8("：")),
                wxSizerFlags().Border());
    // Unwrapped, so a screen reader's line is a whole line of the text, not a cut of it.
    auto* field = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    column->Add(field, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT));
    column->Add(new wxButton(this, wxID_CLOSE, wxString::FromUTF8("关闭")),
                wxSizerFlags().Right().Border());
    SetSizer(column);
    // Large text makes the box larger, so as many lines show as at the normal size.
    const double scale = LayoutScale(*this);
    SetSize(Scaled(640, scale), Scaled(480, scale));
    SetEscapeId(wxID_CLOSE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); }, wxID_CLOSE);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    CentreOnParent();

    field->SetFocus();
    // Reading starts at the first line.
    field->SetInsertionPoint(0);
  }
};

}  // namespace

void ShowReadmeBox(wxWindow* parent, const wxString& title, const wxString& text) {
  wxWindow* open = wxWindow::FindWindowByName(kBoxName, parent);
  if (open == nullptr) open = new ReadmeBox(parent, title, text);
  open->Show();
  open->Raise();
}

}  // namespace quenbo::linux_platform
