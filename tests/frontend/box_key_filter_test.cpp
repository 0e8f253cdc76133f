#include "window/box_key_filter.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace quenbo::linux_platform {
namespace {

// One event after another, keys by hardware code (65 Space, 36 Return, 22 Backspace):
// "down K" / "up K" (the keyboard reports the key going down or up), "press K +" (the window
// receives a press and passes it on) or "press K -" (it drops it), "open" (a box opens, going
// by the keys seen going down and up), "open:K,K" (a box opens while the keyboard reports
// those keys down; "open:" none) and "close"; "release K !" (the window receives the key's
// let-go and the box's words must be presented again) or "release K ." (nothing to present).
struct Script {
  const char* what;
  const char* events;
};

void Play(const Script& script) {
  BoxKeyFilter filter;
  std::istringstream events(script.events);
  std::string event;
  int step = 0;
  while (events >> event) {
    ++step;
    if (event == "open") {
      filter.BoxOpened(std::nullopt);
    } else if (event.starts_with("open:")) {
      std::set<unsigned> keysDown;
      std::istringstream keys(event.substr(5));
      for (std::string key; std::getline(keys, key, ',');) keysDown.insert(std::stoul(key));
      filter.BoxOpened(keysDown);
    } else if (event == "close") {
      filter.BoxClosed();
    } else {
      unsigned key = 0;
      events >> key;
      if (event == "down") {
        filter.KeyWentDown(key);
      } else if (event == "up") {
        filter.KeyWentUp(key);
      } else if (event == "release") {
        std::string presentAgain;
        events >> presentAgain;
        EXPECT_EQ(filter.TakeRelease(key), presentAgain == "!") << script.what << ", event " << step;
      } else {
        std::string passed;
        events >> passed;
        EXPECT_EQ(filter.TakePress(key), passed == "+") << script.what << ", event " << step;
      }
    }
  }
}

TEST(BoxKeyFilter, OnlyRepeatsOfAKeyHeldWhenTheBoxOpenedAreDropped) {
  const Script scripts[] = {
      {"with no box every repeat reaches the window",
       "down 65 press 65 + press 65 + press 65 + up 65 down 65 press 65 +"},
      {"Space held through the opening repeats into the box unseen until pressed anew",
       "down 65 press 65 + open press 65 - press 65 - press 65 - up 65 down 65 press 65 +"},
      {"a key let go before the opening is pressed anew",
       "down 65 press 65 + up 65 open down 65 press 65 +"},
      {"a key first pressed in the box may repeat there, as Backspace in an entry",
       "down 65 press 65 + open down 22 press 22 + press 22 + press 22 + up 22"},
      {"other keys pass while the held one is dropped",
       "down 65 press 65 + open press 65 - down 36 press 36 + up 36 press 65 -"},
      {"a box that follows while the key is still held drops it too",
       "down 65 press 65 + open press 65 - close open press 65 - up 65 down 65 press 65 +"},
      {"a key pressed on purpose in one box repeats unseen in the box it opens",
       "open down 36 press 36 + open press 36 - press 36 - up 36 down 36 press 36 + close close"},
      {"the box under a closed one again drops what was held when it opened",
       "down 65 press 65 + open down 36 press 36 + open press 36 - close press 65 - "
       "press 36 + close press 65 +"},
      {"a let-go seen while a later box is open frees the key in the earlier one as well",
       "down 65 press 65 + open open up 65 close down 65 press 65 +"},
      {"after the last box is gone the held key repeats to the window again",
       "down 65 press 65 + open press 65 - close press 65 +"},
  };
  for (const Script& script : scripts) Play(script);
}

TEST(BoxKeyFilter, AKeyPressedAnewAlwaysPasses) {
  const Script scripts[] = {
      // Return answers an input box and is let go after the next box has opened; the let-go
      // goes to the closed box's window and never reaches this one.
      {"the keyboard reports it going down even when the window missed its let-go",
       "open:36 press 36 - down 36 press 36 +"},
      {"a key pressed in another program leaves nothing behind for the repeats here",
       "down 65 up 65 down 65 press 65 + open press 65 - up 65"},
      {"the keyboard's account of a held key at the opening stands like one seen going down",
       "open:65 press 65 - press 65 - up 65 down 65 press 65 +"},
      {"keys the keyboard reports down when a later box opens are held in that one only",
       "open: down 65 press 65 + open:65,36 press 36 - press 65 - close press 65 + close"},
  };
  for (const Script& script : scripts) Play(script);
}

TEST(BoxKeyFilter, TheLetGoOfAKeyThatRepeatedIntoTheBoxAsksOnceForItsWordsAgain) {
  const Script scripts[] = {
      {"Space held through the opening and repeated into the box",
       "down 65 press 65 + open press 65 - press 65 - up 65 release 65 ! "
       "down 65 press 65 + up 65 release 65 ."},
      {"held through the opening but let go before any repeat: nothing was cut",
       "down 65 press 65 + open up 65 release 65 ."},
      {"a key pressed and let go in the box",
       "down 65 press 65 + open press 65 - down 36 press 36 + up 36 release 36 . "
       "up 65 release 65 !"},
      {"with no box open", "down 65 press 65 + press 65 + up 65 release 65 ."},
      {"repeated into a box that has closed since: the next box opened after the let-go",
       "down 65 press 65 + open press 65 - close up 65 release 65 ."},
      {"repeated into an earlier box and held on into the next one: that one was cut",
       "down 65 press 65 + open press 65 - close open press 65 - up 65 release 65 !"},
  };
  for (const Script& script : scripts) Play(script);
}

}  // namespace
}  // namespace quenbo::linux_platform
