#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The tests play the owner of their events.
struct EventTest : ::testing::Test {
  template <class... Args>
  using TestEvent = Event<EventTest, Args...>;

  template <class... Args, class... Values>
  static void Raise(const TestEvent<Args...>& event, Values&&... values) {
    event.Raise(std::forward<Values>(values)...);
  }
};

template <class E>
concept RaisableFromOutside = requires(const E& event) {
  event.Raise(1);
};
template <class E>
concept ClearableFromOutside = requires(E& event) {
  event.Clear();
};

struct Owner {};
// Anyone may listen; only the owner's code raises or drops the listeners.
static_assert(!RaisableFromOutside<Event<Owner, int>>);
static_assert(!ClearableFromOutside<Event<Owner, int>>);
static_assert(requires(Event<Owner, int> & event) { event.Add([](int) {}); });

TEST_F(EventTest, RaiseWithoutListenersDoesNothing) {
  TestEvent<int> event;
  Raise(event, 3);
  EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST_F(EventTest, ListenersRunInAttachOrderUntilTheirSubscriptionEnds) {
  TestEvent<const std::string&> event;
  std::vector<std::string> calls;
  Subscription a = event.Add([&](const std::string& s) { calls.push_back("a" + s); });
  std::optional<Subscription> b =
      event.Add([&](const std::string& s) { calls.push_back("b" + s); });
  Raise(event, "1");
  b.reset();
  Raise(event, "2");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST_F(EventTest, DetachingAndAttachingDuringARaiseIsSafe) {
  TestEvent<> event;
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
  Raise(event);
  EXPECT_EQ(calls, (std::vector<int>{1, 4}));
  calls.clear();
  late.Reset();
  Raise(event);
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

// A listener that throws leaves the event as sound as one that returns: later detaches free
// their listeners (and whatever those hold) at once, and the rest still run in order.
TEST_F(EventTest, AListenerThatThrowsDoesNotKeepDetachedListenersAlive) {
  struct Case {
    const char* name;
    bool nested;  // the throw happens inside a raise started by another listener
  };
  const Case cases[] = {{"plain raise", false}, {"nested raise", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEvent<int> event;
    std::vector<int> calls;
    auto held = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = held;
    Subscription keeper =
        event.Add([&calls, token = std::move(held)](int n) { calls.push_back(n); });
    Subscription nester = event.Add([&](int n) {
      if (c.nested && n == 1) Raise(event, 2);
    });
    Subscription thrower = event.Add([](int n) {
      if (n == (2)) throw std::runtime_error("listener failed");
    });
    EXPECT_THROW(Raise(event, c.nested ? 1 : 2), std::runtime_error);
    keeper.Reset();
    EXPECT_TRUE(watch.expired()) << "a detached listener is still held";
    thrower.Reset();
    calls.clear();
    Raise(event, 3);
    EXPECT_EQ(event.ListenerCount(), 1u);
    EXPECT_TRUE(calls.empty());
  }
}

// Listeners with places run by place, then in attach order; one that attaches mid-raise waits
// for the next raise even when its place is still to come.
TEST_F(EventTest, PlacedListenersRunByPlaceThenInAttachOrder) {
  TestEvent<> event;
  std::vector<std::string> calls;
  Subscription late;
  Subscription a = event.Add([&] { calls.push_back("a0"); });
  Subscription b = event.Add(-1, [&] {
    calls.push_back("b-1");
    late = event.Add(5, [&] { calls.push_back("late5"); });
  });
  Subscription c = event.Add(2, [&] { calls.push_back("c2"); });
  Subscription d = event.Add(-1, [&] { calls.push_back("d-1"); });
  Subscription e = event.Add([&] { calls.push_back("e0"); });
  Raise(event);
  EXPECT_EQ(calls, (std::vector<std::string>{"b-1", "d-1", "a0", "e0", "c2"}));
  calls.clear();
  b.Reset();
  Raise(event);
  EXPECT_EQ(calls, (std::vector<std::string>{"d-1", "a0", "e0", "c2", "late5"}));
}

TEST_F(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
  Subscription sub;
  {
    TestEvent<int> event;
    sub = event.Add([](int) {});
  }
  sub.Reset();
  EXPECT_FALSE(sub.IsAttached());
}

}  // namespace
}  // namespace engine
