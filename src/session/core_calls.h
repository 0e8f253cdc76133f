#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "session/closing.h"

namespace quenbo {

struct App;
// The window was asked to close, and the running game is being given up.
bool IsClosing(const App& app);
void RequestClose(App& app);

// What a front end does for a close that meets the core at work.
class WindowCloser {
 public:
  virtual ~WindowCloser() = default;

  // Ends every open box and wait, so that the core calls under them return.
  virtual void EndBoxesAndWaits() = 0;
  // Asks for the window's close again once the event loop is free of core calls.
  virtual void CloseLater() = 0;
};

// Every toolkit event reaches the core through here, so that a close never pulls the window
// from under a running box or wait: it ends them instead, the running game is given up where
// it stands (its score not entered), and the window closes once the core has returned.
class CoreCalls {
 public:
  CoreCalls(App& app, WindowCloser& closer) : app_(app), closer_(closer) {}

  template <typename CoreCall>
  void Run(CoreCall&& call) {
    ++running_;
    try {
      call();
    } catch (const GameAbandoned&) {
      // The window is closing: the game was given up where it stood.
    }
    --running_;
    if (running_ == 0 && !IsClosing(app_)) RunDeferred();
    if (!IsClosing(app_)) return;
    if (running_ > 0) {
      closer_.EndBoxesAndWaits();  // the call this one ran inside may have opened one meanwhile
    } else {
      closer_.CloseLater();
    }
  }

  // A call that comes from outside the player's input (a thread's news): run now if no core
  // call is under way, else once the outermost one has returned, so it never opens a box on
  // top of another.
  void RunWhenIdle(std::function<void()> call) {
    deferred_.push_back(std::move(call));
    if (running_ == 0) RunDeferred();
  }

  // The window was asked to close (its close button, a signal, the end of the session): true
  // when it may go now; otherwise the core calls running are being ended, and the window is
  // asked to close again when they have returned.
  bool CloseRequested() {
    if (running_ == 0) return true;
    RequestClose(app_);
    closer_.EndBoxesAndWaits();
    return false;
  }

 private:
  void RunDeferred() {
    while (!deferred_.empty() && !IsClosing(app_)) {
      std::function<void()> call = std::move(deferred_.front());
      deferred_.erase(deferred_.begin());
      Run(call);
    }
  }

  App& app_;
  WindowCloser& closer_;
  int running_ = 0;
  std::vector<std::function<void()>> deferred_;
};

}  // namespace quenbo
