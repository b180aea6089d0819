// Cost of the VCA, FET and opto compressors at 48 kHz in 512-frame blocks, compressing with the
// analogue stage on, with and without 2x oversampling, next to a plain scalar direct-form-I
// biquad loop run in the same process (one channel after the other). Counters: ns_per_frame
// (per stereo frame), plain_biquad_equiv (the module's cost in units of one plain biquad section
// on both channels) and budget_equiv (the module's own filter sections, counted the same way,
// plus 30%).
#include "dsp/VCACompressor.h"
#include "dsp/VintageFETCompressor.h"
#include "dsp/VintageOptoCompressor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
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

// The reference: the textbook scalar biquad, y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
struct PlainBiquad {
    double b0, b1, b2, a1, a2;
    double x1[2] = { 0.0, 0.0 }, x2[2] = { 0.0, 0.0 }, y1[2] = { 0.0, 0.0 }, y2[2] = { 0.0, 0.0 };
};

void ProcessPlain(PlainBiquad& s, double* buffer, int n)
{
    for (int ch = 0; ch < 2; ++ch) {
        double x1 = s.x1[ch], x2 = s.x2[ch], y1 = s.y1[ch], y2 = s.y2[ch];
        for (int i = 0; i < n; ++i) {
            const double x = buffer[2 * i + ch];
            const double y = s.b0 * x + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2;
            buffer[2 * i + ch] = y;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
        }
        s.x1[ch] = x1;
        s.x2[ch] = x2;
        s.y1[ch] = y1;
        s.y2[ch] = y2;
    }
}

// A low-pass section near the anti-alias filters' edge; the input is copied in fresh every
// block, so nothing decays into denormals.
PlainBiquad PlainSection()
{
    return PlainBiquad { 0.2929, 0.5858, 0.2929, 0.0, 0.1716 };
}

// ns per stereo frame of a block operation, timed over the benchmark loop.
template <class Op> double Time(benchmark::State& state, Op&& op)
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
    return ns;
}

// One plain section on both channels (with the block copy the modules also pay), ns per stereo
// frame: the best of several runs.
double PlainSectionNs()
{
    static const double ns = [] {
        PlainBiquad section = PlainSection();
        const std::vector<double> input = TestSignal(kBlock);
        std::vector<double> buffer = input;
        double best = 1e300;
        for (int run = 0; run < 7; ++run) {
            const int blocks = 20000;
            const auto start = std::chrono::steady_clock::now();
            for (int b = 0; b < blocks; ++b) {
                std::copy(input.begin(), input.end(), buffer.begin());
                ProcessPlain(section, buffer.data(), kBlock);
                benchmark::ClobberMemory();
            }
            const auto end = std::chrono::steady_clock::now();
            best = std::min(
                best, std::chrono::duration<double, std::nano>(end - start).count() / (blocks * kBlock));
        }
        return best;
    }();
    return ns;
}

void BM_PlainBiquad(benchmark::State& state)
{
    PlainBiquad section = PlainSection();
    const std::vector<double> input = TestSignal(kBlock);
    std::vector<double> buffer = input;
    const double ns = Time(state, [&] {
        std::copy(input.begin(), input.end(), buffer.begin());
        ProcessPlain(section, buffer.data(), kBlock);
    });
    state.counters["plain_biquad_equiv"] = ns / PlainSectionNs();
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
    const double ns = Time(state, [&] {
        std::copy(input.begin(), input.end(), buffer.begin());
        c->Process(buffer.data(), kBlock);
    });
    state.counters["plain_biquad_equiv"] = ns / PlainSectionNs();
    state.counters["budget_equiv"] = FilterSections<C>(oversampled) * 1.3;
    state.counters["min_gain_db"] = 20.0 * std::log10(c->minGain);
}
BENCHMARK(BM_Compressor<VCACompressor>)->ArgName("oversampled")->Arg(0)->Arg(1);
BENCHMARK(BM_Compressor<VintageFETCompressor>)->ArgName("oversampled")->Arg(0)->Arg(1);
BENCHMARK(BM_Compressor<VintageOptoCompressor>)->ArgName("oversampled")->Arg(0)->Arg(1);

} // namespace
