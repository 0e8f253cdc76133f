#include "window/main_frame.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "ports/keys.h"
#include "session/front_end.h"
#include "window/layout_scale.h"
#include "window/wx_text.h"

namespace quenbo::linux_platform {

namespace {

int MenuId(MenuCommand command) { return wxID_HIGHEST + 1 + static_cast<int>(command); }

MenuCommand CommandOfMenuId(int id) { return static_cast<MenuCommand>(id - wxID_HIGHEST - 1); }

// The shortcut of a menu item as wxWidgets spells it after the caption's tab.
wxString ShortcutSuffix(int virtualKey) {
  const Text name = ShortcutKeyName(virtualKey);
  return name.empty() ? wxString() : "\t" + ToWx(name);
}

}  // namespace

void MainFrame::CloseLater() {
  CallAfter([this] { Close(); });
}

void MainFrame::EndBoxesAndWaits() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* box = wxDynamicCast(window, wxDialog); box != nullptr && box->IsModal()) {
      box->EndModal(wxID_CANCEL);
    }
  }
  EndToolkitModalBoxes();
  clock_.EndWaits();
}

MainFrame::MainFrame(App& app, WindowUi& ui, WaitClock& clock)
    : app_(app), ui_(ui), clock_(clock) {
  const UnitPlacement placement = MainWindowPlacement();
  Create(nullptr, wxID_ANY, wxEmptyString, wxPoint(placement.left, placement.top),
         wxSize(placement.width, placement.height));
  scale_ = LayoutScale(*this);
  if (scale_ > 1.0) {
    SetSize(Scaled(placement.left, scale_), Scaled(placement.top, scale_),
            Scaled(placement.width, scale_), Scaled(placement.height, scale_));
  }

  WindowUnits units;
  units.frame = this;
  units.timers = {{Timer::GameTimer, &gameTimer_}, {Timer::BusyTimer, &busyTimer_}};
  SetMenuBar(BuildMenus(units));
  BuildUnits(*new wxPanel(this), units);
  ui_.Attach(units);

  for (auto& [timer, wxtimer] : units.timers) {
    wxtimer->Bind(wxEVT_TIMER, [this, timer](wxTimerEvent&) {
      coreCalls_.Run([this, timer] { OnTimerTick(app_, timer); });
    });
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    // The core sets check marks itself: take back the one the toolkit has just flipped.
    if (wxMenuItem* item = GetMenuBar()->FindItem(event.GetId()); item && item->IsCheckable()) {
      item->Check(!item->IsChecked());
    }
    coreCalls_.Run([this, &event] { OnMenuCommand(app_, CommandOfMenuId(event.GetId())); });
  });
  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
  frameKeyFilter_ = [this](int wxKeyCode, int wxModifiers) {
    return TakeFrameKey(wxKeyCode, wxModifiers);
  };
  FilterFrameKeys(*this, frameKeyFilter_);
  ClickButtonsByMnemonic(*this);
  RouteCloseRequests(*this, closeRequest_);
  // The player's session may end without a word: what this run earned is kept first.
  WhenDisplayIsLost([&app = app_] { OnSessionEnding(app); });

  coreCalls_.Run([this] { OnWindowCreated(app_); });
  // Once the window is up and the main loop runs.
  CallAfter([this] { coreCalls_.Run([this] { OnWindowShown(app_); }); });
}

void MainFrame::OnSoundDeviceMissing() {
  coreCalls_.RunWhenIdle([this] { TellIfSoundDeviceMissing(app_); });
}

MainFrame::~MainFrame() {
  StopRoutingCloseRequests();
  OnWindowDestroyed(app_);
  ui_.Detach();
}

wxMenuBar* MainFrame::BuildMenus(WindowUnits& units) {
  auto* menuBar = new wxMenuBar;
  for (const MenuDefinition& definition : MainWindowMenus()) {
    auto* menu = new wxMenu;
    for (const MenuItemDefinition& item : definition.items) {
      const wxString caption = ToWx(item.caption) + ShortcutSuffix(item.shortcutKey);
      wxMenuItem* added = item.checkable
                              ? menu->AppendCheckItem(MenuId(item.command), caption)
                              : menu->Append(MenuId(item.command), caption);
      if (item.checkable) added->Check(item.checkedAtStart);
      if (item.command == MenuCommand::MusicItem) units.musicItem = added;
      if (item.command == MenuCommand::SoundPracticeItem) units.practiceItem = added;
    }
    if (definition.control == Control::FileMenu) {
      units.fileMenuIndex = static_cast<int>(menuBar->GetMenuCount());
    }
    menuBar->Append(menu, ToWx(definition.caption));
  }
  units.menuBar = menuBar;
  return menuBar;
}

void MainFrame::BuildUnits(wxPanel& panel, WindowUnits& units) {
  for (const UnitDefinition& unit : MainWindowUnits()) {
    const wxPoint position(Scaled(unit.placement.left, scale_), Scaled(unit.placement.top, scale_));
    const wxSize size(Scaled(unit.placement.width, scale_), Scaled(unit.placement.height, scale_));
    if (IsListBox(unit.control)) {
      auto* list = new wxListBox(&panel, wxID_ANY, position, size, 0, nullptr, wxLB_SINGLE | wxLB_NO_SB);
      SetAccessibleName(*list, ToWx(unit.accessibleName));
      units.lists[unit.control] = list;
      units.controls[unit.control] = list;
      // The hint's keys are the window's but while the sound practice shows in it.
      list->Bind(wxEVT_KEY_DOWN, [this, control = unit.control](wxKeyEvent& event) {
        OnListKeyDown(event, control);
      });
      list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        coreCalls_.Run([this, line = event.GetSelection()] { OnListLineChosen(app_, line); });
      });
      listOfWindow_[list] = unit.control;
    } else {
      auto* button = new wxButton(&panel, wxID_ANY, ToWx(unit.caption), position, size);
      button->Bind(wxEVT_BUTTON, [this, control = unit.control](wxCommandEvent&) {
        coreCalls_.Run([this, control] { OnButtonClicked(app_, control); });
      });
      units.controls[unit.control] = button;
    }
  }
}

void MainFrame::OnListKeyDown(wxKeyEvent& event, Control list) {
  // What the core hands back (moving through the practice lines, Escape) goes on to the list and
  // the window, as the window's own keys do.
  const std::optional<ListKey> key = ToListKey(event.GetKeyCode(), event.GetModifiers());
  if (key ? !DeliverListKey(list, *key) : IsWindowKey(event.GetKeyCode(), event.GetModifiers())) {
    event.Skip();
  }
}

bool MainFrame::TakeFrameKey(int wxKeyCode, int wxModifiers) {
  // Keys pressed while the game waits are dropped, not kept for later.
  if (clock_.Waiting()) return true;
  // GTK would turn Return into a row activation, and Escape into the music switch before the
  // list saw it; the games and the sound practice want them as keys.
  if (wxKeyCode != WXK_RETURN && wxKeyCode != WXK_ESCAPE) return false;
  const auto focused = listOfWindow_.find(FindFocus());
  if (focused == listOfWindow_.end() || !focused->first->IsEnabled()) return false;
  return DeliverListKey(focused->second, *ToListKey(wxKeyCode, wxModifiers));
}

bool MainFrame::DeliverListKey(Control list, ListKey key) {
  bool taken = true;
  coreCalls_.Run([&] { taken = OnListKey(app_, list, key.keyCode, key.modifierState); });
  return taken;
}

void MainFrame::OnClose(wxCloseEvent& event) {
  if (!coreCalls_.CloseRequested()) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  gameTimer_.Stop();
  busyTimer_.Stop();
  Destroy();
  // The window is deleted when the program is next idle; a close from a signal has no
  // event behind it that would make it so.
  wxWakeUpIdle();
}

}  // namespace quenbo::linux_platform
