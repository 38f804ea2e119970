#pragma once
// Two pool cubes of one design, drawn and placed together.

class Cube;

struct CubePair {
  Cube* cube1 = nullptr;
  Cube* cube2 = nullptr;
};
