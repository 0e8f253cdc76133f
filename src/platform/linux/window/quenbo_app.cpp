#include "window/quenbo_app.h"

#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "session/front_end.h"
#include "window/main_frame.h"

namespace quenbo::linux_platform {

namespace {

bool IsPlayerInput(wxEventType type) {
  return type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP || type == wxEVT_CHAR ||
         type == wxEVT_CHAR_HOOK || type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP ||
         type == wxEVT_LEFT_DCLICK || type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_UP ||
         type == wxEVT_RIGHT_DCLICK || type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_UP ||
         type == wxEVT_MIDDLE_DCLICK || type == wxEVT_MOUSEWHEEL || type == wxEVT_BUTTON ||
         type == wxEVT_LISTBOX || type == wxEVT_LISTBOX_DCLICK || type == wxEVT_MENU;
}

// A failed toolkit check is written to standard error: a dialog of the toolkit's own would take
// the keyboard from a player who cannot see it, and the game goes on regardless.
void ReportAssertion(const wxString& file, int line, const wxString& function,
                     const wxString& condition, const wxString& message) {
  std::fprintf(stderr, "quenbo: toolkit check failed at %s:%d in %s: %s %s\n",
               file.utf8_str().data(), line, function.utf8_str().data(),
               condition.utf8_str().data(), message.utf8_str().data());
}

// Why the toolkit found no display to open the window on.
std::string WhyNoDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  std::string tried;
  if (x11 != nullptr && *x11 != '\0') tried += std::string("DISPLAY=") + x11;
  if (wayland != nullptr && *wayland != '\0') {
    tried += (tried.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland;
  }
  return "cannot connect to " + tried;
}

}  // namespace

bool QuenboApp::Initialize(int& argc, wxChar** argv) {
  // The toolkit would report a missing display in a box of its own, which it cannot show, and
  // die trying: the one line here says it instead.
  bool started;
  {
    wxLogNull quiet;
    started = wxApp::Initialize(argc, argv);
  }
  if (!started) std::fprintf(stderr, "no display: %s\n", WhyNoDisplay().c_str());
  return started;
}

bool QuenboApp::OnInit() {
  wxSetAssertHandler(ReportAssertion);
  // The ranking file's key is derived on a thread of its own while the window is built. Not
  // before: the toolkit's own start, just done, runs measurably slower beside a second thread.
  PrepareRankings(app_);
  // The window's creation already brought the core to its idle state.
  auto* frame = new MainFrame(app_, ui_, clock_);
  frame_ = frame;
  watchSoundDevice_([this] {
    CallAfter([this] {
      if (frame_) frame_->OnSoundDeviceMissing();
    });
  });
  windowUpTimer_ = std::make_unique<wxTimer>();
  windowUpTimer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { std::exchange(windowUp_, nullptr)(); });
  frame->Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    if (windowUp_ && !windowUpTimer_->IsRunning()) {
      windowUpTimer_->StartOnce(static_cast<int>(kWindowUpDelay.count()));
    }
    event.Skip();
  });
  frame->Show();
  return true;
}

int QuenboApp::OnExit() {
  watchSoundDevice_(nullptr);  // the sound library outlives the application
  windowUpTimer_.reset();  // while the toolkit it belongs to is still there
  return wxApp::OnExit();
}

int QuenboApp::FilterEvent(wxEvent& event) {
  // Taken as handled, so the toolkit does not act on it either.
  if (clock_.Waiting() && IsPlayerInput(event.GetEventType())) return Event_Processed;
  return Event_Skip;
}

}  // namespace quenbo::linux_platform
