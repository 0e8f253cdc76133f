#include "session/core_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace quenbo {
namespace {

// Records what the session asks of the window when a close meets the core at work.
struct RecordingCloser final : WindowCloser {
  void EndBoxesAndWaits() override { asked.push_back("end boxes and waits"); }
  void CloseLater() override { asked.push_back("close later"); }
  std::vector<std::string> asked;
};

class CoreCallsTest : public ::testing::Test {
 protected:
  testing::FakeApp fake;
  RecordingCloser closer;
  CoreCalls calls{fake.app, closer};
};

TEST_F(CoreCallsTest, AnIdleWindowClosesAtOnceAndTheCoreIsNotTold) {
  EXPECT_TRUE(calls.CloseRequested());
  EXPECT_FALSE(IsClosing(fake.app));
  EXPECT_TRUE(closer.asked.empty());
}

// A close arriving inside a box of a call nested in another: the boxes are ended, the game
// given up, and the window asked to close again only once the outermost call has returned.
TEST_F(CoreCallsTest, ACloseUnderRunningCallsEndsThemAndClosesWhenTheLastReturns) {
  bool reachedAfterTheBox = false;
  calls.Run([&] {
    calls.Run([&] {
      EXPECT_FALSE(calls.CloseRequested());
      EXPECT_TRUE(IsClosing(fake.app));
      EXPECT_EQ(closer.asked, std::vector<std::string>{"end boxes and waits"});
      fake.app.ui.ShowMessage("a box opened while closing");  // abandons the game
      reachedAfterTheBox = true;
    });
    EXPECT_EQ(closer.asked.back(), "end boxes and waits") << "the outer call may hold a box";
  });
  EXPECT_FALSE(reachedAfterTheBox);
  EXPECT_EQ(closer.asked.back(), "close later");
  EXPECT_TRUE(fake.platform.messages.empty()) << "no box opens once the window is closing";
}

TEST_F(CoreCallsTest, CallsRunAsUsualUntilAClose) {
  int runs = 0;
  calls.Run([&] { ++runs; });
  calls.Run([&] { ++runs; });
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(closer.asked.empty());
}

// News from another thread (a missing sound device) must not open its box over a box of the
// player's: it waits until the outermost call has returned, and never runs once closing.
TEST_F(CoreCallsTest, ACallFromOutsideWaitsForTheCoreToBeIdle) {
  std::vector<std::string> order;
  calls.Run([&] {
    calls.Run([&] {
      calls.RunWhenIdle([&] { order.push_back("news"); });
      order.push_back("inner box");
    });
    order.push_back("outer box");
  });
  calls.RunWhenIdle([&] { order.push_back("news at once"); });
  EXPECT_EQ(order, (std::vector<std::string>{"inner box", "outer box", "news", "news at once"}));

  calls.Run([&] {
    calls.RunWhenIdle([&] { order.push_back("news while closing"); });
    EXPECT_FALSE(calls.CloseRequested());
  });
  EXPECT_EQ(order.back(), "news at once");
}

}  // namespace
}  // namespace quenbo
