// A generated stereo test signal, so a processing run needs no input file: three tones whose
// level steps every second, with bursts of noise, and the same noise generator for benches.
#pragma once

#include "tools/host/AudioBuffer.h"

#include <cstdint>

namespace tdl::host {

// Tones at 110 Hz, 1 kHz and 6.5 kHz (the 1 kHz tone a quarter period later on the right),
// their sum stepping through -24, -12, -6, -18, -30 and -12 dBFS, one level per second with
// 5 ms ramps; and a 150 ms burst of white noise at -12 dBFS peak halfway through each second.
AudioBuffer GenerateTestSignal(double sampleRate, double seconds);

// Uniform white noise in -amplitude..amplitude from a fixed-seed generator: the same
// sequence on every run, so runs compare.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed = 0x2545F491u)
        : state_(seed)
    {
    }

    double Next(double amplitude)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return amplitude * (static_cast<double>(state_) / 2147483648.0 - 1.0);
    }

private:
    std::uint32_t state_;
};

} // namespace tdl::host
