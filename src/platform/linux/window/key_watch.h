#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <set>

#include "window/box_key_filter.h"

namespace quenbo::linux_platform {

// Tells the filter of every key press the program receives, and of every key going down and
// up on the keyboard, and drops the presses the filter refuses, for as long as it lives.
class BoxKeyWatch {
 public:
  explicit BoxKeyWatch(BoxKeyFilter& filter);
  ~BoxKeyWatch();
  BoxKeyWatch(const BoxKeyWatch&) = delete;
  BoxKeyWatch& operator=(const BoxKeyWatch&) = delete;

  // The keys the keyboard reports down now, or none where it cannot tell.
  std::optional<std::set<unsigned>> KeysDownNow() const;
  // Every key is up, and every key event the program has received has been handed on (to a
  // screen reader among others).
  bool KeysUpAndHandedOn() const;

  // A screen reader may not have had the latest keys yet: the toolkit stopped waiting for it to
  // take one of them a moment ago. It then sets a box that opens after them as announced
  // already when it meets a key of them, and reads only its button.
  bool ScreenReaderBehind() const;

  // Runs when the window receives the let-go of a key whose repeats the latest box dropped.
  std::function<void()> onRepeatedKeyLetGo;
  // When a key was last handed on to the screen reader so late that the toolkit had stopped
  // waiting for it to take the key.
  std::chrono::steady_clock::time_point lateHandOn;

  BoxKeyFilter& filter;
  // The keyboard's own reports of keys going down and up arrive; else they are inferred from
  // the presses and releases the program receives.
  bool hearsKeyboard = false;

 private:
  unsigned snooper_ = 0;
};

}  // namespace quenbo::linux_platform
