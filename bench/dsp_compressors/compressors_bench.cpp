// Cost of the VCA, FET and opto compressors at 48 kHz in 512-frame blocks, compressing with the
// analogue stage on, with and without 2x oversampling. Counters (bench/support): ns_per_frame
// (per stereo frame) and plain_biquad_equiv (the module's cost in units of one plain biquad
// section on both channels, measured in the same process); budget_equiv is the module's own
// filter sections, counted the same way, plus 30%.
#include "dsp/VCACompressor.h"
#include "dsp/VintageFETCompressor.h"
#include "dsp/VintageOptoCompressor.h"
#include "plain_biquad.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;

std::vector<double> TestSignal(int frames)
{
    std::vector<double> buffer(2 * frames);
    for (int i = 0; i < frames; ++i) {
        buffer[2 * i] = 0.5 * std::sin(0.131 * i) + 0.1 * std::sin(0.9 * i);
        buffer[2 * i + 1] = 0.45 * std::sin(0.131 * i + 0.3);
    }
    return buffer;
}

void BM_PlainBiquad(benchmark::State& state)
{
    bench::PlainCascade section({ bench::ReferenceSection() }, bench::PlainForm::DirectFormII);
    std::vector<double> buffer = TestSignal(kBlock);
    bench::ReportFrameCost(
        state, bench::NsPerFrame(state, kBlock, [&] { section.Process(buffer.data(), kBlock); }));
}
BENCHMARK(BM_PlainBiquad);

// Settings that compress the test signal by several dB.
void Configure(VCACompressor& c)
{
    c.threshold = 0.1;
    c.ratio = 4.0;
    c.SetAttack(0.2f);
    c.SetRelease(0.2f);
}
void Configure(VintageFETCompressor& c)
{
    c.drive = 0.02;
    c.ratioNorm = 1.0;
    c.SetAttack(0.2f);
    c.SetRelease(0.2f);
}
void Configure(VintageOptoCompressor& c)
{
    c.drive = 0.005;
}

// Stereo biquad sections per base-rate frame: the analogue stage's saturator band limit (2) and
// 75 Hz bump (1, FET and opto), the opto's mono detector shelf (half a stereo section at the
// loop's rate) and, oversampled, the two 3-section anti-alias filters at twice the rate.
template <class C> double FilterSections(bool oversampled)
{
    const double m = oversampled ? 2.0 : 1.0;
    double sections = 2.0;
    if constexpr (!std::is_same_v<C, VCACompressor>)
        sections += 1.0;
    if constexpr (std::is_same_v<C, VintageOptoCompressor>)
        sections += 0.5 * m;
    if (oversampled)
        sections += 2.0 * 3.0 * m;
    return sections;
}

template <class C> void BM_Compressor(benchmark::State& state)
{
    const bool oversampled = state.range(0) != 0;
    auto c = std::make_unique<C>();
    Configure(*c);
    c->saturationOn = true;
    c->SetStereo(true);
    c->SetOversampling(oversampled);
    c->SetSampleRate(kRate);
    const std::vector<double> input = TestSignal(kBlock);
    std::vector<double> buffer = input;
    for (int b = 0; b < 200; ++b) { // settle the envelope
        std::copy(input.begin(), input.end(), buffer.begin());
        c->Process(buffer.data(), kBlock);
    }
    const double ns = bench::NsPerFrame(state, kBlock, [&] {
        std::copy(input.begin(), input.end(), buffer.begin());
        c->Process(buffer.data(), kBlock);
    });
    bench::ReportFrameCost(state, ns);
    state.counters["budget_equiv"] = FilterSections<C>(oversampled) * 1.3;
    state.counters["min_gain_db"] = 20.0 * std::log10(c->minGain);
}
BENCHMARK(BM_Compressor<VCACompressor>)->ArgName("oversampled")->Arg(0)->Arg(1);
BENCHMARK(BM_Compressor<VintageFETCompressor>)->ArgName("oversampled")->Arg(0)->Arg(1);
BENCHMARK(BM_Compressor<VintageOptoCompressor>)->ArgName("oversampled")->Arg(0)->Arg(1);

} // namespace
