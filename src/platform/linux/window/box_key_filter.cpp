#include "window/box_key_filter.h"

namespace quenbo::linux_platform {

void BoxKeyFilter::KeyWentDown(unsigned keyCode) {
  down_.insert(keyCode);
  wentDownUnreceived_.insert(keyCode);
}

void BoxKeyFilter::KeyWentUp(unsigned keyCode) {
  down_.erase(keyCode);
  // A press that went to another program never comes here.
  wentDownUnreceived_.erase(keyCode);
  for (std::set<unsigned>& held : heldWhenOpened_) held.erase(keyCode);
}

bool BoxKeyFilter::TakePress(unsigned keyCode) {
  if (wentDownUnreceived_.erase(keyCode) > 0) return true;  // pressed anew
  return heldWhenOpened_.empty() || !heldWhenOpened_.back().contains(keyCode);
}

void BoxKeyFilter::BoxOpened(const std::optional<std::set<unsigned>>& keysDown) {
  heldWhenOpened_.push_back(keysDown ? *keysDown : down_);
}

void BoxKeyFilter::BoxClosed() {
  if (!heldWhenOpened_.empty()) heldWhenOpened_.pop_back();
}

}  // namespace quenbo::linux_platform
