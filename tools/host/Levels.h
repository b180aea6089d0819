// Peak and RMS level of audio in memory, so that a processing run shows what it changed.
#pragma once

#include "tools/host/AudioBuffer.h"

#include <string>

namespace tdl::host {

struct Levels {
    double peakDb = 0.0; // largest magnitude of any sample, dBFS (-inf for silence)
    double rmsDb = 0.0; // root mean square over all samples of all channels, dBFS
};

Levels MeasureLevels(const AudioBuffer& audio);

// "peak -6.0 dBFS, RMS -17.3 dBFS"
std::string LevelsText(const Levels& levels);

} // namespace tdl::host
