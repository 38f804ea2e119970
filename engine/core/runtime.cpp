#include "engine/core/runtime.h"

#include <utility>

namespace engine {
namespace {

std::unique_ptr<Runtime>& LooseSlot() {
  static std::unique_ptr<Runtime> loose = std::make_unique<Runtime>();
  return loose;
}

}  // namespace

std::size_t Runtime::NextIndex() {
  static std::size_t next = 0;
  return next++;
}

std::uint64_t Runtime::NextSerial() {
  static std::uint64_t next = 0;
  return ++next;
}

void Runtime::Clear() {
  // One at a time, newest first; the slot is emptied before its part goes, so a runtime in the
  // middle of clearing never hands out a half-destroyed part.
  while (!made_.empty()) {
    const std::size_t index = made_.back();
    made_.pop_back();
    std::unique_ptr<HolderBase> doomed = std::move(parts_[index]);
    doomed.reset();
  }
  parts_.clear();
}

Runtime& Runtime::Loose() {
  return *LooseSlot();
}

void Runtime::RenewLoose() {
  // The old one is cleared before the new one exists, as a World's runtime is before the next.
  LooseSlot()->Clear();
  LooseSlot() = std::make_unique<Runtime>();
}

}  // namespace engine
