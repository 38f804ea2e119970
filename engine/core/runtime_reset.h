#pragma once
// Static state (managers, caches, the random source) registers a reset function here, so that
// a fresh runtime puts every piece of it back to its start. Each test begins that way.

#include <functional>

namespace engine {

class RuntimeReset {
 public:
  // Registers `reset`; returns true so it can initialise a namespace-scope constant:
  //   const bool registered = RuntimeReset::Register([] { g_cache.clear(); });
  static bool Register(std::function<void()> reset);
  // Runs every registered reset, in registration order.
  static void RunAll();
};

}  // namespace engine
