// Cost of each cascade on stereo frames, side by side with a plain scalar biquad loop that runs
// one channel after the other over the same coefficients (the usual form of filter code).
// The benchmark time is the library's per 512-frame block; the counters give the library's ns per
// frame and per frame and section, the plain loop's ns per frame and the ratio library / plain
// (the same per section, as both run the same sections).
#include "platform/filters/Dsp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace {

constexpr int kFrames = 512;

// One channel after the other, one section after the other, state in locals for the block.
template <class StateType> class PlainLoop {
public:
    template <class Filter> explicit PlainLoop(const Filter& f)
    {
        for (int i = 0; i < f.numStages(); ++i)
            stages_.push_back(f.stage(i));
        history_.assign(stages_.size() * 2 * 4, 0.0);
    }

    void process(int numFrames, double* data)
    {
        for (int ch = 0; ch < 2; ++ch) {
            for (std::size_t s = 0; s < stages_.size(); ++s) {
                const Dsp::BiquadCoefficients c = stages_[s];
                double* h = &history_[(s * 2 + ch) * 4];
                double x1 = h[0], x2 = h[1], y1 = h[2], y2 = h[3];
                for (int i = 0; i < numFrames; ++i) {
                    double& x = data[2 * i + ch];
                    if constexpr (std::is_same_v<StateType, Dsp::DirectFormI>) {
                        const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
                        x2 = x1;
                        x1 = x;
                        y2 = y1;
                        y1 = y;
                        x = y;
                    } else {
                        const double w = x - c.a1 * x1 - c.a2 * x2;
                        x = c.b0 * w + c.b1 * x1 + c.b2 * x2;
                        x2 = x1;
                        x1 = w;
                    }
                }
                h[0] = x1, h[1] = x2, h[2] = y1, h[3] = y2;
            }
        }
    }

private:
    std::vector<Dsp::BiquadCoefficients> stages_;
    std::vector<double> history_;
};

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
    PlainLoop<StateType> plain(filter);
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
        plain.process(kFrames, theirs.data());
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
    state.counters["ns_frame"] = oursSeconds / frames * 1e9;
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
