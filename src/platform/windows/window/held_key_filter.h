#pragma once

#include <bitset>

#include "system/windows_api.h"

namespace quenbo::windows_platform {

// While it lives, the modal boxes of this thread drop the auto-repeats of every key that has
// not gone down afresh since: a player who holds Space to dig would otherwise dismiss the
// boxes that follow before hearing them. Keys pressed in the box repeat as usual.
class HeldKeyFilter {
 public:
  HeldKeyFilter();
  ~HeldKeyFilter();
  HeldKeyFilter(const HeldKeyFilter&) = delete;
  HeldKeyFilter& operator=(const HeldKeyFilter&) = delete;

 private:
  static LRESULT CALLBACK FilterProc(int code, WPARAM wParam, LPARAM lParam);
  bool Drops(const MSG& message);

  HHOOK hook_ = nullptr;
  HeldKeyFilter* outer_ = nullptr;
  std::bitset<256> pressedSinceOpen_;
};

}  // namespace quenbo::windows_platform
