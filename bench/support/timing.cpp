/*
 * Measures the reference section's cost once per process and turns a module's ns per frame into
 * the shared counters. PlainStageNs caches its result in a function-local static, so every
 * ReportFrameCost call divides by the same value.
 */
#include "timing.h"

#include "plain_biquad.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

double PlainStageNs()
{
    static const double ns = [] {
        PlainCascade stage({ ReferenceSection() }, PlainForm::DirectFormII);
        std::vector<double> frames(2 * kReferenceBlockFrames);
        for (int i = 0; i < kReferenceBlockFrames; ++i) {
            frames[2 * i] = 0.3 * std::sin(0.031 * i) + 0.1 * std::sin(0.5 * i);
            frames[2 * i + 1] = 0.25 * std::sin(0.047 * i);
        }
        constexpr int kRuns = 9;
        constexpr int kBlocksPerRun = 20000;
        double best = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            const auto start = std::chrono::steady_clock::now();
            for (int b = 0; b < kBlocksPerRun; ++b) {
                stage.Process(frames.data(), kReferenceBlockFrames);
                // Keeps the compiler from skipping or merging the block's stores across
                // iterations.
                benchmark::ClobberMemory();
            }
            const auto end = std::chrono::steady_clock::now();
            // The fastest run is kept, so interruptions only slow runs that get discarded.
            best = std::min(best,
                std::chrono::duration<double, std::nano>(end - start).count()
                    / (static_cast<double>(kBlocksPerRun) * kReferenceBlockFrames));
        }
        return best;
    }();
    return ns;
}

void ReportFrameCost(benchmark::State& state, double nsPerFrame, double sampleRate)
{
    state.counters["ns_per_frame"] = nsPerFrame;
    state.counters["plain_biquad_equiv"] = nsPerFrame / PlainStageNs();
    // At 48000 Hz a frame lasts about 20833 ns; at 100 ns per frame the factor is about 208.
    if (sampleRate > 0.0)
        state.counters["realtime_factor"] = 1e9 / sampleRate / nsPerFrame;
}

} // namespace bench
