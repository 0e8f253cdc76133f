#pragma once

#include <span>

#include "mixer_output.h"

namespace quenbo::testing {

// How loud a stretch of stereo frames is to a listener with headphones, in dB (LUFS), in the
// manner of EBU R128: weighted as the ear weighs it (a 38 Hz high-pass and a +4 dB shelf above
// 1.5 kHz, near BS.1770's K-weighting), the two sides' powers added, averaged over 400 ms
// blocks 100 ms apart, leaving out blocks under -70 dB and those 10 dB under the louder ones.
// Frames shorter than a block are one block of their own length. -inf for silence.
double HeardLoudness(std::span<const Frame> frames);
// The highest sample on either side, in dB of full scale.
double PeakLevel(std::span<const Frame> frames);

}  // namespace quenbo::testing
