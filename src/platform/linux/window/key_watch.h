#pragma once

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

  // Runs when the window receives the let-go of a key whose repeats the latest box dropped.
  std::function<void()> onRepeatedKeyLetGo;

  BoxKeyFilter& filter;
  // The keyboard's own reports of keys going down and up arrive; else they are inferred from
  // the presses and releases the program receives.
  bool hearsKeyboard = false;

 private:
  unsigned snooper_ = 0;
};

}  // namespace quenbo::linux_platform
