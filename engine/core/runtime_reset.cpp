#include "engine/core/runtime_reset.h"

#include <vector>

namespace engine {
namespace {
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
  for (auto& reset : Resets()) reset();
}

}  // namespace engine
