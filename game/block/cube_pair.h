#pragma once
// Two pool cubes of one design, drawn and placed together.

#include "engine/scene/object.h"

class Cube;

struct CubePair {
  engine::Ref<Cube> cube1;
  engine::Ref<Cube> cube2;
};
