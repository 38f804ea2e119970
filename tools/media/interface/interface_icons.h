#pragma once
// The icons no emoji fits: the media controls (pause, play, restart, back, close) as plain
// white shapes, to be tinted by the control that shows them, and a treasure chest, closed and
// open (Unicode has none), in colour, drawn in the emoji's soft, flat manner so that it sits among
// them.

#include "tools/media/common/image.h"

namespace media {

constexpr int kIconSize = 96;

Image PauseIcon();
Image PlayIcon();
Image RestartIcon();
Image BackIcon();
Image CloseIcon();
Image ChestIcon();
// The same chest open, its lid thrown back and gold heaped in its mouth.
Image ChestOpenIcon();

}  // namespace media
