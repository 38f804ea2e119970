/*
 * Keeps a process-wide list of callbacks and runs them in registration order, before the loose
 * runtime is replaced.
 */
#include "engine/core/runtime_reset.h"

#include <vector>

#include "engine/core/runtime.h"

namespace engine {
namespace {
// A function-local static is built on first use, so registrations during static initialisation
// find it ready.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool RuntimeReset::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void RuntimeReset::RunAll() {
  RunLayerResets();
  Runtime::RenewLoose();
}

void RuntimeReset::RunLayerResets() {
  for (auto& reset : Resets()) reset();
}

}  // namespace engine
