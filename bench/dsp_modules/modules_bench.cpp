// Cost of the equaliser, the expander, the automatic gain and the analogue stage at 48 kHz in
// 512-frame blocks, each next to a plain scalar direct-form-II biquad loop run in the same
// process (one channel after the other). Counters: ns_per_frame (per stereo frame) and
// plain_biquad_equiv, the module's cost in units of one plain biquad stage on both channels.
#include "dsp/AutoGainDetector.h"
#include "dsp/Expander.h"
#include "dsp/analog_eq.h"
#include "dsp/analogue_block.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;
constexpr int kEqStages = 8; // high-pass 2, low-pass 1, two shelves, three peaking bands

std::vector<double> TestSignal(int frames)
{
    std::vector<double> buffer(2 * frames);
    for (int i = 0; i < frames; ++i) {
        buffer[2 * i] = 0.3 * std::sin(0.031 * i) + 0.1 * std::sin(0.5 * i);
        buffer[2 * i + 1] = 0.25 * std::sin(0.047 * i);
    }
    return buffer;
}

// The reference: the textbook scalar biquad, each channel through every stage in turn.
struct PlainBiquad {
    double b0, b1, b2, a1, a2;
    double w1[2] = {0.0, 0.0}, w2[2] = {0.0, 0.0};
};

void ProcessPlain(std::vector<PlainBiquad>& stages, double* buffer, int n)
{
    for (int ch = 0; ch < 2; ++ch) {
        for (PlainBiquad& s : stages) {
            double w1 = s.w1[ch], w2 = s.w2[ch];
            for (int i = 0; i < n; ++i) {
                const double w = buffer[2 * i + ch] - s.a1 * w1 - s.a2 * w2;
                buffer[2 * i + ch] = s.b0 * w + s.b1 * w1 + s.b2 * w2;
                w2 = w1;
                w1 = w;
            }
            s.w1[ch] = w1;
            s.w2[ch] = w2;
        }
    }
}

std::vector<PlainBiquad> PlainStages(int count)
{
    // A mild peaking section: stable and keeps the signal in range over many passes.
    return std::vector<PlainBiquad>(count, PlainBiquad {1.0107, -1.9487, 0.9413, -1.9487, 0.9520});
}

// ns per stereo frame of a block operation, timed over the benchmark loop.
template <class Op>
void Time(benchmark::State& state, Op&& op, double referenceStageNs)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        op();
        benchmark::ClobberMemory();
    }
    const auto end = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(end - start).count()
                      / (static_cast<double>(state.iterations()) * kBlock);
    state.counters["ns_per_frame"] = ns;
    if (referenceStageNs > 0.0)
        state.counters["plain_biquad_equiv"] = ns / referenceStageNs;
}

// One plain stage on both channels, ns per stereo frame: the best of several runs of the
// equaliser-sized cascade, divided by its stage count.
double PlainStageNs()
{
    static const double ns = [] {
        std::vector<PlainBiquad> stages = PlainStages(kEqStages);
        std::vector<double> buffer = TestSignal(kBlock);
        double best = 1e300;
        for (int run = 0; run < 7; ++run) {
            const int blocks = 4000;
            const auto start = std::chrono::steady_clock::now();
            for (int b = 0; b < blocks; ++b) {
                ProcessPlain(stages, buffer.data(), kBlock);
                benchmark::ClobberMemory();
            }
            const auto end = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count() / (blocks * kBlock));
        }
        return best / kEqStages;
    }();
    return ns;
}

void BM_PlainBiquadCascade(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<PlainBiquad> stages = PlainStages(count);
    std::vector<double> buffer = TestSignal(kBlock);
    Time(state, [&] { ProcessPlain(stages, buffer.data(), kBlock); }, PlainStageNs());
}
BENCHMARK(BM_PlainBiquadCascade)->Arg(1)->Arg(kEqStages);

// Argument 1 boosts the high shelf, which then drives the low-pass toward its capped cutoff.
void BM_EqualiserAllBands(benchmark::State& state)
{
    analog_eq eq;
    const float r = static_cast<float>(kRate);
    eq.sampleRate = kRate;
    eq.bandOn.highPass = true;
    eq.target.hpFreq = 80.0f / r;
    eq.bandOn.lowPass = true;
    eq.target.lpFreqHz = 12000;
    eq.target.lpFreq = eq.target.lpFreqParam = 12000.0f / r;
    eq.target.highShelfFreq = 3000.0f / r;
    eq.target.highShelfGain = state.range(0) ? 4.0 : -4.0;
    eq.target.lowShelfFreq = 120.0f / r;
    eq.target.lowShelfGain = 3.0;
    eq.SetLowMidBand(400.0f, -3.0f, 1.0f);
    eq.SetHighMidBand(2500.0f, 2.0f, 1.5f);
    eq.SetFilterBand(8000.0f, 4.0f, 0.7f);
    std::vector<double> buffer = TestSignal(kBlock);
    for (int b = 0; b < 2000; ++b) // let every quantity arrive at its target
        eq.Process(buffer.data(), kBlock);
    Time(state, [&] { eq.Process(buffer.data(), kBlock); }, PlainStageNs());
    state.counters["budget_equiv"] = kEqStages * 1.3;
}
BENCHMARK(BM_EqualiserAllBands)->Arg(0)->Arg(1);

void BM_Expander(benchmark::State& state)
{
    Expander expander;
    expander.SetSampleRate(kRate);
    expander.threshold = 0.2;
    expander.ratio = 4.0;
    std::vector<double> buffer = TestSignal(kBlock);
    const std::vector<double> input = buffer;
    Time(state, [&] {
        std::copy(input.begin(), input.end(), buffer.begin());
        expander.Process(buffer.data(), kBlock);
    }, PlainStageNs());
}
BENCHMARK(BM_Expander);

void BM_AutoGainMeasure(benchmark::State& state)
{
    AutoGainDetector tracker;
    tracker.targetDb = -18.0;
    tracker.mode = AutoGainDetector::kModeEnvelope;
    tracker.SetSampleRate(kRate);
    tracker.gateDb = -60.0;
    std::vector<double> mono(kBlock);
    for (int i = 0; i < kBlock; ++i)
        mono[i] = 0.3 * std::sin(0.031 * i);
    Time(state, [&] { benchmark::DoNotOptimize(tracker.Measure(kBlock, mono.data())); }, PlainStageNs());
}
BENCHMARK(BM_AutoGainMeasure);

void BM_AnalogueStage(benchmark::State& state)
{
    analogue_block stage;
    stage.Setup(kRate, true, static_cast<int>(state.range(0)));
    stage.SetStereo(true);
    std::vector<double> buffer = TestSignal(kBlock);
    const std::vector<double> input = buffer;
    Time(state, [&] {
        std::copy(input.begin(), input.end(), buffer.begin());
        stage.Process(buffer.data(), kBlock);
    }, PlainStageNs());
}
BENCHMARK(BM_AnalogueStage)->Arg(AnalogueCharacter::Fet);

} // namespace
