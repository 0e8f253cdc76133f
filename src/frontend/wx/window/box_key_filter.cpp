/*
 * Keeps the keys held now and, for each open box, the keys held when it opened. A press is dropped
 * while its key is still in the latest box's set.
 */
#include "box_key_filter.h"

namespace quenbo::linux_frontend {

bool BoxKeyFilter::TakePress(unsigned keyCode) {
  // Only the latest box's set is checked, so keys held when an earlier box opened do not block
  // presses in a box opened on top of it.
  if (!heldWhenOpened_.empty() && heldWhenOpened_.back().contains(keyCode)) return false;
  held_.insert(keyCode);
  return true;
}

void BoxKeyFilter::TakeRelease(unsigned keyCode) {
  held_.erase(keyCode);
  // A release clears the key from every box's set, so each box accepts the key's next fresh press.
  for (std::set<unsigned>& held : heldWhenOpened_) held.erase(keyCode);
}

void BoxKeyFilter::BoxOpened(const std::optional<std::set<unsigned>>& keysDown) {
  // With no report from the keyboard, the tracked set is used as it stands.
  if (keysDown) held_ = *keysDown;
  heldWhenOpened_.push_back(held_);
}

void BoxKeyFilter::BoxClosed() {
  if (!heldWhenOpened_.empty()) heldWhenOpened_.pop_back();
}

}  // namespace quenbo::linux_frontend
