#pragma once
// The interface's colours: one calm, warm palette for every control, window and icon.

#include "tools/media/common/colour.h"

namespace media::palette {

inline const Colour kCoral = Hex("#FF7A59");      // primary actions
inline const Colour kCoralDeep = Hex("#E5603F");  // the primary's lip
// A pressed primary: darker than coral, still light enough for the dark ink of its caption
// (4.6:1).
inline const Colour kCoralPressed = Hex("#F56E4C");
inline const Colour kCoralLight = Hex("#FF9577");  // a hovered primary
inline const Colour kMint = Hex("#3DDC97");        // positive results
inline const Colour kWarning = Hex("#FF4D6D");     // warnings and losses
inline const Colour kGold = Hex("#FFC53D");        // coins
inline const Colour kCyan = Hex("#5CE1E6");        // fragments

inline const Colour kCard = Hex("#FFFFFF");
inline const Colour kCardTint = Hex("#FFF5EF");  // a quiet surface inside a card
inline const Colour kInk = Hex("#26335E");       // what sits on light surfaces
inline const Colour kShadow = Hex("#141B33");
inline const Colour kTrack = Hex("#E9DDD5");
inline const Colour kToggleOff = Hex("#D6C9C1");

inline const Colour kMenuTop = Hex("#FFF1E6");
inline const Colour kMenuBottom = Hex("#FFD6C2");
inline const Colour kGameTop = Hex("#141B33");
inline const Colour kGameBottom = Hex("#26335E");

}  // namespace media::palette
