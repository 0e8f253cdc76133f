#pragma once

#include <bitset>

#include "system/windows_api.h"

namespace quenbo::windows_platform {

// What a message box returns when it was ended to be shown again.
constexpr int kBoxPresentedAgain = 0x5142;

// While it lives, the modal boxes of this thread drop the auto-repeats of every key that has
// not gone down afresh since: a player who holds Space to dig would otherwise dismiss the
// boxes that follow before hearing them. Keys pressed in the box repeat as usual.
// A screen reader echoes each of those repeats and cuts the box's words with it; so a message
// box that a held key repeated into ends, once the key is let go, with kBoxPresentedAgain, and
// is opened again with the same words, which the screen reader then reads whole.
class HeldKeyFilter {
 public:
  enum class Box { Message, Input };
  explicit HeldKeyFilter(Box box);
  ~HeldKeyFilter();
  HeldKeyFilter(const HeldKeyFilter&) = delete;
  HeldKeyFilter& operator=(const HeldKeyFilter&) = delete;

 private:
  static LRESULT CALLBACK FilterProc(int code, WPARAM wParam, LPARAM lParam);
  bool Drops(const MSG& message);

  HHOOK hook_ = nullptr;
  HeldKeyFilter* outer_ = nullptr;
  Box box_;
  std::bitset<256> pressedSinceOpen_;
  std::bitset<256> repeatedIntoBox_;
};

}  // namespace quenbo::windows_platform
