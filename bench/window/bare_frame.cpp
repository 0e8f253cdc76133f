// The baseline of the window benchmark: the least a wxWidgets program with a window like ours
// does, a frame of the same size holding one list box, titled before it is shown.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>

class BareFrameApp final : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxEmptyString, wxPoint(50, 50), wxSize(400, 300));
    auto* panel = new wxPanel(frame);
    new wxListBox(panel, wxID_ANY, wxPoint(50, 50), wxSize(200, 30));
    frame->SetTitle("Bare frame");
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP(BareFrameApp);
