#pragma once
// Mipmap levels made on the CPU, a 2x2 box filter a level at a time. A software driver would make
// them with glGenerateMipmap by drawing: its first call compiles a blit shader pipeline (most of
// a tenth of a second on llvmpipe, before the first frame when the interface uploads its sheet)
// and keeps scratch copies of the whole texture in the process's memory.

#include <cstddef>
#include <vector>

#include "engine/render/texture.h"

namespace engine::sdl {

// The level below one of `width` x `height` texels: each texel the rounded mean of the 2x2 block
// it covers, the last row or column standing in where a side is 1. `smaller` is resized to
// max(width / 2, 1) x max(height / 2, 1).
void HalveLevel(const Color32* larger, int width, int height, std::vector<Color32>& smaller);

}  // namespace engine::sdl
