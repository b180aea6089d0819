// Timing shared by the benchmark programs: ns per stereo frame of a block operation over the
// benchmark loop, the reference section's cost measured in the same process, and the counters
// every program reports, so that a "plain-biquad equivalent" means the same everywhere.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

// Frames per block of the reference run.
constexpr int kReferenceBlockFrames = 512;

// ns per stereo frame of one reference section (ReferenceSection, direct form II) on both
// channels, one channel after the other, over 512-frame blocks: the best of several runs,
// measured once per process.
double PlainStageNs();

// Runs op once per benchmark iteration (op processes framesPerOp stereo frames) and returns the
// ns per stereo frame over the whole loop.
template <class Op> double NsPerFrame(benchmark::State& state, int framesPerOp, Op&& op)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        op();
        benchmark::ClobberMemory();
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count()
        / (static_cast<double>(state.iterations()) * framesPerOp);
}

// Sets the counters ns_per_frame and plain_biquad_equiv (nsPerFrame / PlainStageNs()), and
// realtime_factor (audio time over processing time) when a sample rate is given.
void ReportFrameCost(benchmark::State& state, double nsPerFrame, double sampleRate = 0.0);

} // namespace bench
