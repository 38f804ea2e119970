#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, RaiseWithoutListenersDoesNothing) {
  Event<int> event;
  event.Raise(3);
  EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(EventTest, ListenersRunInAttachOrderUntilTheirSubscriptionEnds) {
  Event<const std::string&> event;
  std::vector<std::string> calls;
  Subscription a = event.Add([&](const std::string& s) { calls.push_back("a" + s); });
  std::optional<Subscription> b =
      event.Add([&](const std::string& s) { calls.push_back("b" + s); });
  event.Raise("1");
  b.reset();
  event.Raise("2");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(EventTest, DetachingAndAttachingDuringARaiseIsSafe) {
  Event<> event;
  std::vector<int> calls;
  Subscription second;
  Subscription late;
  Subscription first = event.Add([&] {
    calls.push_back(1);
    second.Reset();  // a listener removed mid-raise is not called afterwards
    late = event.Add([&] { calls.push_back(3); });  // one attached mid-raise waits
  });
  second = event.Add([&] { calls.push_back(2); });
  Subscription self;
  self = event.Add([&] {
    calls.push_back(4);
    self.Reset();  // detaching itself while running
  });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 4}));
  calls.clear();
  late.Reset();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
  Subscription sub;
  {
    Event<int> event;
    sub = event.Add([](int) {});
  }
  sub.Reset();
  EXPECT_FALSE(sub.IsAttached());
}

}  // namespace
}  // namespace engine
