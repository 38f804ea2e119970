#pragma once
// How loud a sound is, the way a listener hears it rather than by its peaks: the K-weighted
// power of broadcast loudness meters (LUFS), over 400 ms windows (momentary) or gated over the
// whole sound (integrated).

#include "tools/media/sounds/synth.h"

namespace sounds {

struct Loudness {
  float peakDb = 0;        // dBFS of the largest sample
  float rmsDb = 0;         // dBFS of the root mean square over the whole sound
  float momentaryMax = 0;  // LUFS, the loudest 400 ms window (padded with silence when shorter)
  float integrated = 0;    // LUFS, gated as the meters gate
};

Loudness Measure(const Samples& samples);

}  // namespace sounds
