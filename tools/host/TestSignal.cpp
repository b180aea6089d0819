/*
 * Builds the stereo test signal one sample at a time. ToneLevel turns time t into a gain from the
 * per-second level table. GenerateTestSignal sums three sines scaled by that gain and by an equal
 * share, then adds noise during each second's burst window.
 */
#include "tools/host/TestSignal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tdl::host {
namespace {

constexpr double kToneHz[] = { 110.0, 1000.0, 6500.0 };
constexpr double kSectionDb[] = { -24.0, -12.0, -6.0, -18.0, -30.0, -12.0 };
constexpr double kRampSeconds = 0.005;
constexpr double kBurstStart = 0.5;
constexpr double kBurstSeconds = 0.15;
constexpr double kBurstPeak = 0.25118864315095801; // -12 dBFS

double DbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}

// The level of the tone sum at time t: the section's level, ramped linearly from the
// previous section's over the first kRampSeconds of each second.
double ToneLevel(double t)
{
    constexpr auto sections = static_cast<long>(std::size(kSectionDb));
    // The section is the whole number of seconds, and the table wraps after six. For example, t =
    // 7.2 gives section 7, index 1, -12 dB.
    const auto section = static_cast<long>(t);
    const double level = DbToGain(kSectionDb[section % sections]);
    const double into = t - static_cast<double>(section);
    // The first second has no previous section, so it starts at full level without a ramp.
    if (section == 0 || into >= kRampSeconds)
        return level;
    const double previous = DbToGain(kSectionDb[(section - 1) % sections]);
    // At t = 1.0025 the ramp is halfway from -24 dB (0.063) to -12 dB (0.251), giving about 0.157.
    return previous + (level - previous) * into / kRampSeconds;
}

} // namespace

AudioBuffer GenerateTestSignal(double sampleRate, double seconds)
{
    const auto frames = static_cast<std::int64_t>(std::max(0.0, std::floor(sampleRate * seconds)));
    AudioBuffer audio(2, frames, sampleRate);
    NoiseSource noise;
    constexpr double twoPi = 2.0 * std::numbers::pi;
    // Each tone gets a third of the level, so three peaks adding up cannot exceed the section
    // level.
    const double perTone = 1.0 / static_cast<double>(std::size(kToneHz));
    for (std::int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double level = ToneLevel(t) * perTone;
        double left = 0.0;
        double right = 0.0;
        for (double hz : kToneHz) {
            const double phase = twoPi * hz * t;
            left += std::sin(phase);
            // The right channel takes cosine only for 1 kHz, which shifts that tone by a quarter
            // period.
            right += hz == 1000.0 ? std::cos(phase) : std::sin(phase);
        }
        left *= level;
        right *= level;
        const double into = t - std::floor(t);
        // The burst covers 0.5 s to 0.65 s of every second.
        if (into >= kBurstStart && into < kBurstStart + kBurstSeconds) {
            // Left and right take successive noise values, so the bursts differ between the
            // channels.
            left += noise.Next(kBurstPeak);
            right += noise.Next(kBurstPeak);
        }
        audio.channels[0][static_cast<std::size_t>(i)] = left;
        audio.channels[1][static_cast<std::size_t>(i)] = right;
    }
    return audio;
}

} // namespace tdl::host
