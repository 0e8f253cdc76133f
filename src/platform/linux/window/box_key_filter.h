#pragma once

#include <optional>
#include <set>
#include <vector>

namespace quenbo::linux_platform {

// Decides which key presses a modal box must not see: the auto-repeats of a key that was
// already held down when the box opened. A player who keeps Space down while digging would
// otherwise dismiss the boxes that follow before hearing them; a key pressed anew always
// reaches the box. Keys are hardware key codes. The toolkit's own auto-repeat flag cannot be
// trusted: the filter learns from the keyboard itself when a key goes down and up, and takes
// every press the window receives without a key going down before it for an auto-repeat.
class BoxKeyFilter {
 public:
  // The keyboard's account: a key went down (an auto-repeat never does) or up, whichever
  // program the key went to.
  void KeyWentDown(unsigned keyCode);
  void KeyWentUp(unsigned keyCode);
  bool IsDown(unsigned keyCode) const { return down_.contains(keyCode); }
  bool AnyDown() const { return !down_.empty(); }

  // A key press that the window receives. False: the press must be dropped.
  bool TakePress(unsigned keyCode);
  // A key release that the window receives. True: the key was held down when the latest box
  // opened and repeated into it, so a screen reader that echoes every repeat has cut the box's
  // words; they must be presented again.
  bool TakeRelease(unsigned keyCode);

  // Boxes may open over boxes: each closing ends the latest opening. keysDown: the keys the
  // keyboard reports down at the opening, or none to go by the keys seen going down and up.
  void BoxOpened(const std::optional<std::set<unsigned>>& keysDown);
  void BoxClosed();

 private:
  std::set<unsigned> down_;
  std::set<unsigned> wentDownUnreceived_;  // gone down, its first press not received yet
  struct OpenBox {
    std::set<unsigned> heldWhenOpened;
    std::set<unsigned> repeatedInto;  // held when it opened, their repeats dropped since
  };
  std::vector<OpenBox> boxes_;  // the latest last
};

}  // namespace quenbo::linux_platform
