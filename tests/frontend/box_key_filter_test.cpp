#include "box_key_filter.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace quenbo::linux_frontend {
namespace {

// One event after another, keys by hardware code (65 Space, 36 Return, 22 Backspace): "open"
// (going by the presses and releases seen), "open:K,K" (the keyboard reports those keys down;
// "open:" none), "close", "up K", "down K +" (the box or the window sees the press) or
// "down K -" (it is dropped).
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
      if (event == "up") {
        filter.TakeRelease(key);
      } else {
        std::string seen;
        events >> seen;
        EXPECT_EQ(filter.TakePress(key), seen == "+") << script.what << ", event " << step;
      }
    }
  }
}

TEST(BoxKeyFilter, OnlyRepeatsOfAKeyHeldWhenTheBoxOpenedAreDropped) {
  const Script scripts[] = {
      {"with no box every repeat reaches the window",
       "down 65 + down 65 + down 65 + up 65 down 65 +"},
      {"Space held through the opening repeats into the box unseen until let go",
       "down 65 + open down 65 - down 65 - down 65 - up 65 down 65 +"},
      {"a key let go before the opening is pressed anew",
       "down 65 + up 65 open down 65 +"},
      {"a key first pressed in the box may repeat there, as Backspace in an entry",
       "down 65 + open down 22 + down 22 + down 22 + up 22"},
      {"other keys pass while the held one is dropped",
       "down 65 + open down 65 - down 36 + down 65 -"},
      {"a box that follows while the key is still held drops it too",
       "down 65 + open down 65 - close open down 65 - up 65 down 65 +"},
      {"a key pressed on purpose in one box repeats unseen in the box it opens",
       "open down 36 + open down 36 - down 36 - up 36 down 36 + close close"},
      {"the box under a closed one again drops what was held when it opened",
       "down 65 + open down 36 + open down 36 - close down 65 - down 36 + close down 65 +"},
      {"a let-go seen in a later box frees the key in the earlier one as well",
       "down 65 + open open up 65 close down 65 +"},
      {"after the last box is gone the held key repeats to the window again",
       "down 65 + open down 65 - close down 65 +"},
      {"a let-go missed while another program had the keyboard costs one press at most",
       "down 65 + open down 65 - up 65 down 65 + close"},
      {"the keyboard's account makes good a let-go lost with the window it went to",
       "down 36 + open: down 36 + down 36 +"},
      {"the keyboard's account of a held key stands like a press seen",
       "open:65 down 65 - down 65 - up 65 down 65 +"},
      {"keys the keyboard reports down when a later box opens are held in that one",
       "open: down 65 + open:65,36 down 36 - down 65 - close down 65 + close"},
  };
  for (const Script& script : scripts) Play(script);
}

}  // namespace
}  // namespace quenbo::linux_frontend
