#pragma once

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>
#include <functional>
#include <memory>

#include "session/front_end.h"
#include "system/wait_clock.h"
#include "window/window_ui.h"

namespace quenbo::linux_platform {

class MainFrame;

// The wxWidgets application: opens the main window, says once when it is up (a moment after its
// first activation), tells the player when the sound device turns out to be missing, and keeps
// the player's input away from the game while it waits.
class QuenboApp final : public wxApp {
 public:
  // Hands a sound library a call to make, from any thread, when it finds no device (or an
  // empty one to stop that).
  using SoundDeviceWatch = std::function<void(std::function<void()> deviceMissing)>;

  QuenboApp(App& app, WindowUi& ui, WaitClock& clock, std::function<void()> windowUp,
            SoundDeviceWatch watchSoundDevice)
      : app_(app),
        ui_(ui),
        clock_(clock),
        windowUp_(std::move(windowUp)),
        watchSoundDevice_(std::move(watchSoundDevice)) {}

  // Without a display, says so in one line on standard error and fails.
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnExit() override;
  int FilterEvent(wxEvent& event) override;

 private:
  App& app_;
  WindowUi& ui_;
  WaitClock& clock_;
  // Long enough for the window's first drawing and a screen reader's first questions (the
  // title, the focused button), which would otherwise share the processor with what windowUp_
  // starts; short beside the time it takes to hear them and press a key.
  static constexpr std::chrono::milliseconds kWindowUpDelay{250};
  std::function<void()> windowUp_;
  std::unique_ptr<wxTimer> windowUpTimer_;
  SoundDeviceWatch watchSoundDevice_;
  wxWeakRef<MainFrame> frame_;
};

}  // namespace quenbo::linux_platform
