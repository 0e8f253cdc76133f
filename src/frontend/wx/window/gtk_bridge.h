#pragma once

#include <functional>

class wxFrame;
class wxListBox;
class wxString;

namespace quenbo::linux_frontend {

// Sees every key the frame is about to handle, before its menus, shortcuts or focused control
// do. Return keys arrive as WXK_RETURN (GTK list boxes never report them to wxWidgets), every
// other key as WXK_NONE. Returning true takes the key away from the window.
using FrameKeyFilter = std::function<bool(int wxKeyCode, int wxModifiers)>;

// The filter must outlive the frame.
void FilterFrameKeys(wxFrame& frame, FrameKeyFilter& filter);

// Runs onSignal from the main loop whenever SIGINT or SIGTERM arrives, for as long as it lives.
// It takes the signals from the sound library too, which would swallow them.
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
};

// The name a screen reader says for the list box when it takes the focus.
void SetAccessibleName(wxListBox& list, const wxString& name);

}  // namespace quenbo::linux_frontend
