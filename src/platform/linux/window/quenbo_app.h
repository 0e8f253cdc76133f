#pragma once

#include <wx/app.h>

#include <functional>

#include "session/app.h"
#include "system/wait_clock.h"
#include "window/window_ui.h"

namespace quenbo::linux_platform {

// The wxWidgets application: opens the main window, says once when it is up (has first been
// activated, and has drawn itself since), and keeps the player's input away from the game while
// it waits.
class QuenboApp final : public wxApp {
 public:
  QuenboApp(App& app, WindowUi& ui, WaitClock& clock, std::function<void()> windowUp)
      : app_(app), ui_(ui), clock_(clock), windowUp_(std::move(windowUp)) {}

  bool OnInit() override;
  int FilterEvent(wxEvent& event) override;

 private:
  App& app_;
  WindowUi& ui_;
  WaitClock& clock_;
  std::function<void()> windowUp_;
};

}  // namespace quenbo::linux_platform
