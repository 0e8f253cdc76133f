#pragma once

#include <chrono>
#include <functional>

class wxFrame;
class wxListBox;
class wxString;

namespace quenbo::linux_platform {

// Sees every key the frame is about to handle, before its menus, shortcuts or focused control
// do. Return keys arrive as WXK_RETURN (GTK list boxes never report them to wxWidgets), Escape
// as WXK_ESCAPE (before the menu shortcut that has it), every other key as WXK_NONE. Returning
// true takes the key away from the window.
using FrameKeyFilter = std::function<bool(int wxKeyCode, int wxModifiers)>;

// The filter must outlive the frame.
void FilterFrameKeys(wxFrame& frame, FrameKeyFilter& filter);

// Alt with the mnemonic of an enabled button clicks that button at once, before a menu with the
// same letter opens; GTK would also first show the button pressed for a quarter of a second.
// Connected after FilterFrameKeys, whose filter sees the key first.
void ClickButtonsByMnemonic(wxFrame& frame);

// Runs onRequest whenever the window manager asks the frame to close, also while a modal box
// keeps the frame from input (GTK would drop the request then). It must outlive the frame;
// the route is given up when the frame is destroyed (StopRoutingCloseRequests).
void RouteCloseRequests(wxFrame& frame, std::function<void()>& onRequest);
void StopRoutingCloseRequests();

// Ends every modal box the toolkit runs itself (GTK's own message boxes) as if the player had
// closed it.
void EndToolkitModalBoxes();

// Runs onLost when the connection to the X display breaks (the session ended, the server went
// away), and then ends the program with exit code 0; GTK would end it at once with code 1.
// onLost may not touch the window. Set once, for the rest of the program.
void WhenDisplayIsLost(std::function<void()> onLost);

// Runs onSignal from the main loop, also inside a box or a wait, whenever SIGINT, SIGTERM or
// SIGHUP (the terminal closed) arrives, for as long as it lives. It takes the signals from the
// sound library too, which would swallow them.
class TerminationSignals {
 public:
  explicit TerminationSignals(std::function<void()> onSignal);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  std::function<void()> onSignal_;
  unsigned interruptSource_;
  unsigned terminateSource_;
  unsigned hangUpSource_;
};

// Gives the control that has the focus in the active box (a window over the main one) `text` as
// its description, which a screen reader speaks when the control it is on is given one. False
// when no box is active.
bool DescribeFocusedControlOfBox(const wxString& text);

// When the toolkit began dispatching the latest key event, the screen reader's share first.
std::chrono::steady_clock::time_point KeyDispatchStart();

// The name a screen reader says for the list box when it takes the focus.
void SetAccessibleName(wxListBox& list, const wxString& name);

}  // namespace quenbo::linux_platform
