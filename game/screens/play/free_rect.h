#pragma once
// The part of the screen that the display leaves to the block: of the rectangles that no display
// part covers, the one a round thing fits best, with the widest narrower side (the block's size
// follows it), then the largest area (so that the block is centred in the whole space left).

#include <span>

#include "engine/ui/rect.h"

// `screen` itself when the parts leave no room at all. Parts without area take none.
engine::Rect LargestFreeRect(const engine::Rect& screen, std::span<const engine::Rect> parts);
