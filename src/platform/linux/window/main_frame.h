#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include "session/front_end.h"
#include "system/wait_clock.h"
#include "window/gtk_bridge.h"
#include "window/list_keys.h"
#include "window/window_ui.h"

class wxMenuBar;
class wxPanel;

namespace quenbo::linux_platform {

// The main window: built from the window definition, it hands every click, key and tick to
// the core. Its creation brings the core to the idle window; its end saves the rankings.
class MainFrame final : public wxFrame, private WindowCloser {
 public:
  MainFrame(App& app, WindowUi& ui, WaitClock& clock);
  ~MainFrame() override;

  // The sound device turned out to be missing: the player is told once no box is open.
  void OnSoundDeviceMissing();

 private:
  wxMenuBar* BuildMenus(WindowUnits& units);
  void BuildUnits(wxPanel& panel, WindowUnits& units);

  // WindowCloser: the toolkit's modal boxes and the clock's waits end; a close comes back
  // through the event loop.
  void EndBoxesAndWaits() override;
  void CloseLater() override;

  void OnListKeyDown(wxKeyEvent& event, Control list);
  bool TakeFrameKey(int wxKeyCode, int wxModifiers);
  // False when the core hands the key back to the window.
  bool DeliverListKey(Control list, ListKey key);
  void OnClose(wxCloseEvent& event);

  App& app_;
  WindowUi& ui_;
  WaitClock& clock_;
  // How much larger than its design the text is drawn (1 at the default size and 96 DPI).
  double scale_ = 1.0;
  wxTimer gameTimer_;
  wxTimer busyTimer_;
  std::map<wxWindow*, Control> listOfWindow_;
  FrameKeyFilter frameKeyFilter_;
  // The window manager's close, also under a modal box.
  std::function<void()> closeRequest_ = [this] { Close(); };
  // Ctrl+C, a closed terminal and a logout close the window as the player does.
  TerminationSignals terminationSignals_{[this] { Close(); }};
  CoreCalls coreCalls_{app_, *this};
};

}  // namespace quenbo::linux_platform
