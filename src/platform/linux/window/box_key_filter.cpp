/*
 * Keeps the keyboard's record of keys down beside a stack of open boxes, each holding the keys
 * down when it opened; presses of those keys into the latest box are dropped unless a fresh
 * key-down came first.
 */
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
  for (OpenBox& box : boxes_) box.heldWhenOpened.erase(keyCode);
}

bool BoxKeyFilter::TakePress(unsigned keyCode) {
  if (wentDownUnreceived_.erase(keyCode) > 0) return true;  // pressed anew
  // With no box open, or a key not held when the latest opened, every press passes.
  if (boxes_.empty() || !boxes_.back().heldWhenOpened.contains(keyCode)) return true;
  boxes_.back().repeatedInto.insert(keyCode);
  return false;
}

bool BoxKeyFilter::TakeRelease(unsigned keyCode) {
  return !boxes_.empty() && boxes_.back().repeatedInto.erase(keyCode) > 0;
}

void BoxKeyFilter::BoxOpened(const std::optional<std::set<unsigned>>& keysDown) {
  boxes_.push_back({keysDown ? *keysDown : down_, {}});
}

void BoxKeyFilter::BoxClosed() {
  if (!boxes_.empty()) boxes_.pop_back();
}

}  // namespace quenbo::linux_platform
