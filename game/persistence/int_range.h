#pragma once
// A range of whole amounts to draw a reward from: x is the minimum, y the bound, which the draw
// never reaches (an empty range, x == y, always gives x).

struct IntRange {
  int x = 0;
  int y = 0;

  template <class V>
  void Visit(V& v) {
    v("x", x);
    v("y", y);
  }

  bool operator==(const IntRange&) const = default;
};
