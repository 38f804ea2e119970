/*
 * Stores addresses of local objects in slots and reads them back, to check that slots are separate
 * per type and per runtime.
 */
#include "engine/core/instance_slot.h"

#include <gtest/gtest.h>

#include "engine/core/runtime_reset.h"

namespace engine {
namespace {

struct Screen {};
struct Window {};

TEST(InstanceSlotTest, EachKindHasOneSlotThatANewRuntimeStartsEmpty) {
  RuntimeReset::RunAll();
  Screen screen;
  Window window;
  EXPECT_EQ(InstanceOf<Screen>(), nullptr);
  InstanceOf<Screen>() = &screen;
  EXPECT_EQ(InstanceOf<Screen>(), &screen);
  EXPECT_EQ(InstanceOf<Window>(), nullptr) << "kinds do not share a slot";
  InstanceOf<Window>() = &window;
  EXPECT_EQ(InstanceOf<Screen>(), &screen);
  // Both slots still hold live addresses here, so the nulls below can come only from the reset.
  RuntimeReset::RunAll();
  EXPECT_EQ(InstanceOf<Screen>(), nullptr);
  EXPECT_EQ(InstanceOf<Window>(), nullptr);
}

TEST(InstanceSlotTest, EachRuntimeHasSlotsOfItsOwn) {
  Screen screen;
  Runtime one;
  Runtime other;
  // Goes through Get on each object because InstanceOf reaches only the current runtime.
  one.Get<InstanceSlot<Screen>>().instance = &screen;
  EXPECT_EQ(other.Get<InstanceSlot<Screen>>().instance, nullptr);
  EXPECT_EQ(one.Get<InstanceSlot<Screen>>().instance, &screen);
}

}  // namespace
}  // namespace engine
