#pragma once
// In-place shuffle drawing from the engine's one random source, so a seeded game deals the
// same block every time.

#include <cstddef>
#include <utility>

#include "engine/random/random.h"

class IListExtensions {
 public:
  template <class List>
  static void Shuffle(List& list) {
    const std::size_t count = list.size();
    if (count < 2) return;
    for (std::size_t i = 0; i + 1 < count; ++i) {
      const auto j = static_cast<std::size_t>(
          engine::Random::Range(static_cast<int>(i), static_cast<int>(count)));
      using std::swap;
      swap(list[i], list[j]);
    }
  }
};
