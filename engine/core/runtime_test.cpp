/*
 * Checks that a runtime makes each part once, destroys parts newest first, and that RunAll leaves
 * later callers with fresh parts.
 */
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime_reset.h"

namespace engine {
namespace {

std::vector<std::string>* g_journal = nullptr;

// Each N is a distinct type and so gets its own slot in a runtime.
template <int N>
struct Part {
  int value = 0;
  ~Part() {
    if (g_journal) g_journal->push_back("part" + std::to_string(N));
  }
};

TEST(RuntimeTest, APartIsMadeOnceAndGoesWithItsRuntimeNewestFirst) {
  std::vector<std::string> journal;
  g_journal = &journal;
  {
    Runtime runtime;
    runtime.Get<Part<2>>().value = 7;
    runtime.Get<Part<1>>();
    runtime.Get<Part<3>>();
    EXPECT_EQ(runtime.Get<Part<2>>().value, 7) << "asked again, the same part";
    EXPECT_TRUE(journal.empty());
  }
  // Made in the order 2, 1, 3, so the reverse is 3, 1, 2.
  EXPECT_EQ(journal, (std::vector<std::string>{"part3", "part1", "part2"}));
  // The journal is a local; parts destroyed later must not write to it.
  g_journal = nullptr;
}

TEST(RuntimeTest, RunAllGivesCodeWithoutAWorldAFreshLooseRuntime) {
  Runtime::Current().Get<Part<4>>().value = 5;
  EXPECT_EQ(Runtime::Current().Get<Part<4>>().value, 5);
  RuntimeReset::RunAll();
  EXPECT_EQ(Runtime::Current().Get<Part<4>>().value, 0);
}

}  // namespace
}  // namespace engine
