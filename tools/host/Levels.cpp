/*
 * Measures the peak and RMS level in dBFS over every sample of every channel, and formats both
 * with one decimal.
 */
#include "tools/host/Levels.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace tdl::host {

namespace {

double ToDb(double amplitude)
{
    // Amplitude 0.5 gives 20*log10(0.5), about -6.0 dB; zero maps to negative infinity instead of
    // calling log10(0).
    return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

} // namespace

Levels MeasureLevels(const AudioBuffer& audio)
{
    double peak = 0.0;
    double sumOfSquares = 0.0;
    double count = 0.0;
    for (const std::vector<double>& channel : audio.channels) {
        for (const double sample : channel) {
            peak = std::max(peak, std::fabs(sample));
            sumOfSquares += sample * sample;
        }
        // All channels are pooled: two channels of 100 samples divide the sum of squares by 200.
        // With no samples at all, RMS is 0 and so -inf.
        count += static_cast<double>(channel.size());
    }
    return Levels { ToDb(peak), ToDb(count > 0.0 ? std::sqrt(sumOfSquares / count) : 0.0) };
}

std::string LevelsText(const Levels& levels)
{
    char text[64];
    std::snprintf(text, sizeof text, "peak %.1f dBFS, RMS %.1f dBFS", levels.peakDb, levels.rmsDb);
    return text;
}

} // namespace tdl::host
