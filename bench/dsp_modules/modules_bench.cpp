// Cost of the equaliser, the expander, the automatic gain and the analogue stage at 48 kHz in
// 512-frame blocks. Counters (bench/support): ns_per_frame (per stereo frame) and
// plain_biquad_equiv, the module's cost in units of one plain biquad section on both channels,
// measured in the same process.
#include "dsp/AutoGainDetector.h"
#include "dsp/Expander.h"
#include "dsp/analog_eq.h"
#include "dsp/analogue_block.h"
#include "plain_biquad.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

template <class Op> void Time(benchmark::State& state, Op&& op)
{
    bench::ReportFrameCost(state, bench::NsPerFrame(state, kBlock, op));
}

// The reference sections in a row, each channel through every section in turn.
void BM_PlainBiquadCascade(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    bench::PlainCascade cascade(
        std::vector<bench::PlainSection>(count, bench::ReferenceSection()), bench::PlainForm::DirectFormII);
    std::vector<double> buffer = TestSignal(kBlock);
    Time(state, [&] { cascade.Process(buffer.data(), kBlock); });
}
BENCHMARK(BM_PlainBiquadCascade)->Arg(1)->Arg(kEqStages);

// Every band and both filters in use; a boosted high shelf drives the low-pass toward its
// capped cutoff.
void SetAllBands(analog_eq& eq, bool shelfBoost)
{
    const float r = static_cast<float>(kRate);
    eq.sampleRate = kRate;
    eq.bandOn.highPass = true;
    eq.target.hpFreq = 80.0f / r;
    eq.bandOn.lowPass = true;
    eq.target.lpFreqHz = 12000;
    eq.target.lpFreq = eq.target.lpFreqParam = 12000.0f / r;
    eq.target.highShelfFreq = 3000.0f / r;
    eq.target.highShelfGain = shelfBoost ? 4.0 : -4.0;
    eq.target.lowShelfFreq = 120.0f / r;
    eq.target.lowShelfGain = 3.0;
    eq.SetLowMidBand(400.0f, -3.0f, 1.0f);
    eq.SetHighMidBand(2500.0f, 2.0f, 1.5f);
    eq.SetFilterBand(8000.0f, 4.0f, 0.7f);
}

// Argument 1 boosts the high shelf.
void BM_EqualiserAllBands(benchmark::State& state)
{
    analog_eq eq;
    SetAllBands(eq, state.range(0) != 0);
    std::vector<double> buffer = TestSignal(kBlock);
    for (int b = 0; b < 2000; ++b) // let every quantity arrive at its target
        eq.Process(buffer.data(), kBlock);
    Time(state, [&] { eq.Process(buffer.data(), kBlock); });
    state.counters["budget_equiv"] = kEqStages * 1.3;
}
BENCHMARK(BM_EqualiserAllBands)->Arg(0)->Arg(1);

// Every band in use and settled after a change of every quantity: argument 0 with each
// smoother's state set to its target (no change pending), argument 1 as 2000 blocks of
// smoothing left them, some a few ulps short of their targets. The goal is argument 1 at no
// more than 1.05 times argument 0.
void BM_EqualiserSettled(benchmark::State& state)
{
    analog_eq eq;
    SetAllBands(eq, false);
    std::vector<double> buffer = TestSignal(kBlock);
    for (int b = 0; b < 2000; ++b)
        eq.Process(buffer.data(), kBlock);
    if (state.range(0) == 0) {
        const analog_eq::Targets& t = eq.target;
        const double arrived[analog_eq::kNumSmoothers] = {t.filterFreq, t.filterGain, t.filterQ, t.hpFreq,
            t.lpFreq, t.highShelfFreq, t.highShelfGain, t.highMidFreq, t.highMidGain, t.highMidQ, t.lowMidFreq,
            t.lowMidGain, t.lowMidQ, t.lowShelfFreq, t.lowShelfGain};
        // The filters keep the designs of states a few ulps away: the same work per sample.
        int pending = 0;
        for (int i = 0; i < analog_eq::kNumSmoothers; ++i) {
            pending += eq.smoother[i].state != arrived[i];
            eq.smoother[i].state = arrived[i];
        }
        state.counters["short_of_target"] = pending;
    }
    Time(state, [&] { eq.Process(buffer.data(), kBlock); });
}
BENCHMARK(BM_EqualiserSettled)->Arg(0)->Arg(1);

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
    });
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
    Time(state, [&] { benchmark::DoNotOptimize(tracker.Measure(kBlock, mono.data())); });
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
    });
}
BENCHMARK(BM_AnalogueStage)->Arg(AnalogueCharacter::Fet);

} // namespace
