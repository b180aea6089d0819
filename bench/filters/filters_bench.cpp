// Cost of each cascade on stereo frames, side by side with a plain scalar biquad loop that runs
// one channel after the other over the same coefficients (the usual form of filter code).
// The benchmark time is the library's per 512-frame block; the counters give the library's ns per
// frame (ns_per_frame) and per frame and section, its cost in plain-biquad equivalents
// (bench/support), the plain loop's ns per frame and the ratio library / plain (the same per
// section, as both run the same sections).
#include "plain_biquad.h"
#include "platform/filters/Dsp.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr int kFrames = 512;

// The library filter's own sections as a plain cascade (bench/support).
template <class StateType, class Filter> bench::PlainCascade plainCopy(const Filter& f)
{
    std::vector<bench::PlainSection> sections;
    for (int i = 0; i < f.numStages(); ++i) {
        const Dsp::BiquadCoefficients& c = f.stage(i);
        sections.push_back({ c.b0, c.b1, c.b2, c.a1, c.a2 });
    }
    return bench::PlainCascade(std::move(sections),
        std::is_same_v<StateType, Dsp::DirectFormI> ? bench::PlainForm::DirectFormI
                                                    : bench::PlainForm::DirectFormII);
}

std::vector<double> stereoNoise()
{
    std::vector<double> v(2 * kFrames);
    std::uint32_t seed = 1;
    for (double& x : v) {
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<double>(seed) / 4294967296.0 - 0.5;
    }
    return v;
}

template <class StateType, class Filter> void runSideBySide(benchmark::State& state, Filter& filter)
{
    using Clock = std::chrono::steady_clock;
    bench::PlainCascade plain = plainCopy<StateType>(filter);
    const std::vector<double> input = stereoNoise();
    std::vector<double> ours = input, theirs = input;
    double oursSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        // Fresh input for every block keeps the level steady (no decay into denormals).
        ours = input;
        theirs = input;
        const auto t0 = Clock::now();
        filter.process(kFrames, ours.data());
        const auto t1 = Clock::now();
        plain.Process(theirs.data(), kFrames);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(ours.data());
        benchmark::DoNotOptimize(theirs.data());
        benchmark::ClobberMemory();
        const double o = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(o);
        oursSeconds += o;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    bench::ReportFrameCost(state, oursSeconds / frames * 1e9);
    state.counters["ns_frame_stage"] = oursSeconds / frames / filter.numStages() * 1e9;
    state.counters["plain_ns_frame"] = plainSeconds / frames * 1e9;
    state.counters["ratio_vs_plain"] = oursSeconds / plainSeconds;
}

void ButterHighPass3(benchmark::State& state)
{
    Dsp::ButterHighPass<3, 2> f;
    f.setup(3, 48000, 80);
    runSideBySide<Dsp::DirectFormII>(state, f);
}

void ButterLowPass2(benchmark::State& state)
{
    Dsp::ButterLowPass<2, 2> f;
    f.setup(2, 48000, 12000);
    runSideBySide<Dsp::DirectFormII>(state, f);
}

void ChebyILowPass4(benchmark::State& state)
{
    Dsp::ChebyILowPass<4, 2> f;
    f.setup(4, 1.0, 0.064, 0.5);
    runSideBySide<Dsp::DirectFormII>(state, f);
}

void ChebyIILowPass6DirectFormI(benchmark::State& state)
{
    Dsp::ChebyIILowPass<6, 2, Dsp::DirectFormI> f;
    f.setup(6, 1.0, 20000.0 / 96000.0, 9.0);
    runSideBySide<Dsp::DirectFormI>(state, f);
}

void Peak(benchmark::State& state)
{
    Dsp::BiquadPeak<2> f;
    f.setup(1000.0 / 48000, 6.0, 1.0);
    runSideBySide<Dsp::DirectFormII>(state, f);
}

void HighShelf(benchmark::State& state)
{
    Dsp::BiquadHighShelf<2> f;
    f.setup(8000.0 / 48000, 6.0, 0.5);
    runSideBySide<Dsp::DirectFormII>(state, f);
}

void LowShelf(benchmark::State& state)
{
    Dsp::BiquadLowShelf<2> f;
    f.setup(200.0 / 48000, 10.0, 1.7);
    runSideBySide<Dsp::DirectFormII>(state, f);
}

} // namespace

BENCHMARK(ButterHighPass3)->UseManualTime();
BENCHMARK(ButterLowPass2)->UseManualTime();
BENCHMARK(ChebyILowPass4)->UseManualTime();
BENCHMARK(ChebyIILowPass6DirectFormI)->UseManualTime();
BENCHMARK(Peak)->UseManualTime();
BENCHMARK(HighShelf)->UseManualTime();
BENCHMARK(LowShelf)->UseManualTime();
