#pragma once
// The block templates the game types name, "GameBlockTemplate" and "PictureSearchGameBlock":
// the block with its cubes' holder, the driver of its game's frame right after it, and the
// rotation control. They bring pieces of three folders together, so the scene registers them.

void RegisterGameBlockTemplates();
