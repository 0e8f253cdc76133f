#pragma once

#include <optional>
#include <set>
#include <vector>

namespace quenbo::linux_frontend {

// Decides which key presses a modal box must not see: the auto-repeats of a key that was
// already held down when the box opened. A player who keeps Space down while digging would
// otherwise dismiss the boxes that follow before hearing them; the box reacts again once the
// key has been let go and pressed anew. Keys are hardware key codes; the toolkit's own
// auto-repeat flag cannot be trusted, so the filter follows every press and release itself,
// and takes the keyboard's own account of the keys that are down when it has one: a let-go
// sent to a window that has just closed never arrives.
class BoxKeyFilter {
 public:
  // Every key press of the program, whether a box is open or not. False: the press must be
  // dropped.
  bool TakePress(unsigned keyCode);
  void TakeRelease(unsigned keyCode);

  // Boxes may open over boxes: each closing ends the latest opening. keysDown: the keys the
  // keyboard reports down at the opening, or none to go by the presses and releases seen.
  void BoxOpened(const std::optional<std::set<unsigned>>& keysDown);
  void BoxClosed();

 private:
  std::set<unsigned> held_;
  std::vector<std::set<unsigned>> heldWhenOpened_;  // one per open box, the latest last
};

}  // namespace quenbo::linux_frontend
