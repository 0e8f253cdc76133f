// What the window itself costs: a wxWidgets program that builds the game's menus, list boxes and
// buttons, in their places and with their captions, and nothing else (no sound, no files, no
// key handling, no game), titled before it is shown as the bare frame is.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "session/front_end.h"
#include "window/wx_text.h"

namespace {

using quenbo::linux_platform::ToWx;

wxMenuBar* GameMenus() {
  auto* menuBar = new wxMenuBar;
  for (const quenbo::MenuDefinition& definition : quenbo::MainWindowMenus()) {
    auto* menu = new wxMenu;
    for (const quenbo::MenuItemDefinition& item : definition.items) {
      if (item.checkable) {
        menu->AppendCheckItem(wxID_ANY, ToWx(item.caption));
      } else {
        menu->Append(wxID_ANY, ToWx(item.caption));
      }
    }
    menuBar->Append(menu, ToWx(definition.caption));
  }
  return menuBar;
}

}  // namespace

class WindowOnlyApp final : public wxApp {
 public:
  bool OnInit() override {
    const quenbo::UnitPlacement placement = quenbo::MainWindowPlacement();
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxEmptyString,
                              wxPoint(placement.left, placement.top),
                              wxSize(placement.width, placement.height));
    frame->SetMenuBar(GameMenus());
    auto* panel = new wxPanel(frame);
    for (const quenbo::UnitDefinition& unit : quenbo::MainWindowUnits()) {
      const wxPoint position(unit.placement.left, unit.placement.top);
      const wxSize size(unit.placement.width, unit.placement.height);
      if (quenbo::IsListBox(unit.control)) {
        new wxListBox(panel, wxID_ANY, position, size, 0, nullptr, wxLB_SINGLE | wxLB_NO_SB);
      } else {
        new wxButton(panel, wxID_ANY, ToWx(unit.caption), position, size);
      }
    }
    frame->SetTitle("Window only");
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP(WindowOnlyApp);
