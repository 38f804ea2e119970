#pragma once
// What the benches of a whole game share: a fresh headless runtime for each run, the game made
// as its start button makes it, and the count of heap allocations in the frames between taps.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "bench/alloc_counter.h"
#include "game/testing/game_test_world.h"

class Game;
class GameType;

namespace bench {

// A fresh runtime in `testWorld` (the last one ended first), its first frame run.
engine::HeadlessWorld& FreshWorld(std::optional<GameTestWorld>& testWorld);
// The game type of that asset name, its first play's instructions taken as seen, so that the
// game starts at once; nullptr when no such type is shipped.
GameType* PlayedType(const char* typeName);
// Makes the type's game and runs until its block has flown in.
Game* StartFlownIn(engine::HeadlessWorld& world, GameType& type);
// Says so as the bench's error unless the game ended won.
void ExpectWon(benchmark::State& state);

// The heap allocations of the frames between taps, over all of a bench's runs.
class IdleAllocations {
 public:
  void Begin() { start_ = AllocationCount(); }
  // Ends the count begun last, over `frames` frames.
  void End(std::int64_t frames) {
    allocations_ += static_cast<std::int64_t>(AllocationCount() - start_);
    frames_ += frames;
  }
  std::int64_t frames() const { return frames_; }
  double perFrame() const {
    return frames_ ? static_cast<double>(allocations_) / static_cast<double>(frames_) : 0;
  }

 private:
  std::uint64_t start_ = 0;
  std::int64_t allocations_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace bench
