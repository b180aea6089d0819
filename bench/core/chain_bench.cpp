// Cost of the whole block chain (ProcessStereoBlock) at 48 kHz stereo in 512-frame blocks (and
// in 32-frame blocks beside them),
// with the editor present. Counters (bench/support): ns_per_frame (per stereo frame),
// realtime_factor (audio time over processing time) and plain_biquad_equiv (the chain's cost
// in units of one plain biquad section on both channels, measured in the same process).
#include "core/Creation.h"
#include "core/TarvixDuskline.h"
#include "plain_biquad.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;

std::vector<double> TestSignal(int frames, double amp)
{
    std::vector<double> buffer(2 * frames);
    for (int i = 0; i < frames; ++i) {
        buffer[2 * i] = amp * (0.7 * std::sin(0.031 * i) + 0.3 * std::sin(0.5 * i));
        buffer[2 * i + 1] = amp * std::sin(0.047 * i);
    }
    return buffer;
}

template <class Op>
void Time(benchmark::State& state, Op&& op)
{
    bench::ReportFrameCost(state, bench::NsPerFrame(state, kBlock, op), kRate);
}

// An instance set up for 48 kHz and blocks of the given size (512 frames unless said) with
// the transport playing.
struct Chain {
    explicit Chain(int block = kBlock)
        : plug(CreateTarvixDuskline()), block(block), inL(block), inR(block), outL(block), outR(block)
    {
        plug->SetupProcessing(kRate, block);
        TransportInfo t;
        t.playing = true;
        plug->SetHostTransport(t);
        Load(TestSignal(block, 0.5));
    }

    void Set(int idx, double value)
    {
        IPlugBase::ScopedLock lock(plug->Mutex());
        plug->GetParam(idx)->Set(value);
        plug->ApplyParameterChange(idx);
    }

    void Load(const std::vector<double>& frames)
    {
        for (int i = 0; i < block; ++i) {
            inL[i] = frames[2 * i];
            inR[i] = frames[2 * i + 1];
        }
    }

    // One block as the host's wrapper runs it: under the instance's lock, through the
    // framework's block entry (subnormals flushed to zero).
    void Run()
    {
        double* in[2] = {inL.data(), inR.data()};
        double* out[2] = {outL.data(), outR.data()};
        IPlugBase::ScopedLock lock(plug->Mutex());
        plug->ProcessBlock(in, out, block);
    }

    // Every equaliser band on, a VCA compressor and a FET compressor both compressing;
    // saturation and hiss are on by default.
    void MakeActive(bool oversampling)
    {
        const std::pair<int, double> settings[] = {
            {ParamIndex::HiPassFreq, 40},       {ParamIndex::LowPassFreq, 16000}, {ParamIndex::HiShelfGain, 4},
            {ParamIndex::LowShelfGain, 3},      {ParamIndex::LowMidGain, 5},      {ParamIndex::HiMidGain, -4},
            {ParamIndex::FilterGain, 6},        {ParamIndex::Dyn1Threshold, -30}, {ParamIndex::Dyn1Ratio, 6},
            {ParamIndex::Dyn2Type, 1},          {ParamIndex::Dyn2Threshold, -30}, {ParamIndex::Dyn2Ratio, 6},
            {ParamIndex::Oversampling, oversampling ? 1.0 : 0.0},
        };
        for (const auto& [idx, value] : settings)
            Set(idx, value);
    }

    std::unique_ptr<TarvixDuskline> plug;
    int block;
    std::vector<double> inL, inR, outL, outR;
};

void BM_PlainBiquad(benchmark::State& state)
{
    bench::PlainCascade stage({ bench::ReferenceSection() }, bench::PlainForm::DirectFormII);
    std::vector<double> buffer = TestSignal(kBlock, 0.3);
    Time(state, [&] { stage.Process(buffer.data(), kBlock); });
}
BENCHMARK(BM_PlainBiquad);

void BM_ChainDefaults(benchmark::State& state)
{
    Chain chain;
    Time(state, [&] { chain.Run(); });
}
BENCHMARK(BM_ChainDefaults);

void BM_ChainActive(benchmark::State& state)
{
    Chain chain;
    chain.MakeActive(false);
    Time(state, [&] { chain.Run(); });
}
BENCHMARK(BM_ChainActive);

void BM_ChainActiveOversampled(benchmark::State& state)
{
    Chain chain;
    chain.MakeActive(true);
    Time(state, [&] { chain.Run(); });
}
BENCHMARK(BM_ChainActiveOversampled);

// Active settings in blocks of the argument's size, settled: the fixed work of a block shows
// as the cost per frame of small blocks over that of 512-frame blocks (goal: at most 1.4).
void BM_ChainActiveBlockSize(benchmark::State& state)
{
    const int block = static_cast<int>(state.range(0));
    Chain chain(block);
    chain.MakeActive(false);
    for (int b = 0; b < 2 * kRate / block; ++b)
        chain.Run();
    bench::ReportFrameCost(state, bench::NsPerFrame(state, block, [&] { chain.Run(); }), kRate);
}
BENCHMARK(BM_ChainActiveBlockSize)->Arg(32)->Arg(512);

// Active settings, two seconds of a loud signal, then silence: envelopes and filter states
// decay toward zero while the chain runs.
void BM_ChainSilenceAfterLoud(benchmark::State& state)
{
    Chain chain;
    chain.MakeActive(false);
    chain.Load(TestSignal(kBlock, 0.9));
    for (int b = 0; b < 2 * kRate / kBlock; ++b)
        chain.Run();
    chain.Load(std::vector<double>(2 * kBlock, 0.0));
    Time(state, [&] { chain.Run(); });
}
BENCHMARK(BM_ChainSilenceAfterLoud);

} // namespace
