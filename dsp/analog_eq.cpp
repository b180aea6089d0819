#include "dsp/analog_eq.h"

#include <cmath>

namespace {
constexpr double kSmoothingSeconds = 0.01;
constexpr int kHighPassOrder = 3;
constexpr int kLowPassOrder = 2;
constexpr double kHighShelfSlope = 0.5;
constexpr double kLowShelfSlope = static_cast<double>(1.7f);
// The high shelf's boost pulls the low-pass down from 20 kHz by 4 kHz per 15 dB.
constexpr double kShelfCapTopHz = 20000.0;
constexpr double kShelfCapHzPer15Db = 4000.0;
constexpr int32_t kLowPassOffHz = 20000;
// A redesigned filter's history may ring out up to 12 dB louder than it did under the old
// coefficients, or up to 12 dB above the peak of the block's input, whichever is louder. Smooth
// glides stay well inside (the ringing of a section moves by a fraction of a decibel per
// block); a history that would burst out is scaled down to that.
constexpr double kTwelveDb = 3.9810717055349722;
constexpr double kMaxRingingGrowth = kTwelveDb;
constexpr double kRingingPerInputPeak = kTwelveDb;

// Value of a designed cascade's transfer function at z = -1 (the Nyquist frequency).
template <class Filter>
double ResponseAtNyquist(const Filter& filter)
{
    double h = 1.0;
    for (int i = 0; i < filter.numStages(); ++i) {
        const Dsp::BiquadCoefficients& c = filter.stage(i);
        h *= (c.b0 - c.b1 + c.b2) / (1.0 - c.a1 + c.a2);
    }
    return h;
}
} // namespace

void analog_eq::SetBand(double& freq, double& gain, double& q, float freqHz, float gainDb, float qParam) const
{
    freq = static_cast<double>(freqHz / static_cast<float>(sampleRate));
    const double qd = qParam;
    gain = static_cast<double>(static_cast<float>(((qd * 0.125) * 0.2 + 1.0) * static_cast<double>(gainDb)));
    q = static_cast<double>(static_cast<float>(qd / 2.2));
}

void analog_eq::SetLowMidBand(float freqHz, float gainDb, float q)
{
    SetBand(target.lowMidFreq, target.lowMidGain, target.lowMidQ, freqHz, gainDb, q);
}

void analog_eq::SetHighMidBand(float freqHz, float gainDb, float q)
{
    SetBand(target.highMidFreq, target.highMidGain, target.highMidQ, freqHz, gainDb, q);
}

void analog_eq::SetFilterBand(float freqHz, float gainDb, float q)
{
    SetBand(target.filterFreq, target.filterGain, target.filterQ, freqHz, gainDb, q);
}

bool analog_eq::Step(int index, double targetValue)
{
    Smoother& s = smoother[index];
    const double before = s.state;
    s.state = (1.0 - s.coefficient) * targetValue + s.coefficient * s.state;
    return s.state != before;
}

template <class Filter, class Design> void analog_eq::Redesign(Filter& filter, Design design)
{
    const Filter before = filter;
    design(filter);
    if (ringingFloor_ < 0.0) {
        double peak = 0.0;
        for (int i = 0; i < 2 * blockFrames_; ++i)
            peak = std::fmax(peak, std::fabs(block_[i]));
        ringingFloor_ = kRingingPerInputPeak * peak;
    }
    filter.limitRingingGrowth(before, kMaxRingingGrowth, ringingFloor_);
}

void analog_eq::Reset()
{
    highPass.reset();
    lowPass.reset();
    highShelf.reset();
    lowShelf.reset();
    lowMid.reset();
    highMid.reset();
    filterBand.reset();
    analogue.Reset();
    ranLastBlock_ = 0;
}

template <class Filter> void analog_eq::Run(Filter& filter, Stage stage, BandChain& chain)
{
    const unsigned bit = 1u << stage;
    if (!((ranLastBlock_ | ranThisBlock_) & bit))
        filter.reset();
    ranThisBlock_ |= bit;
    chain.add(filter);
}

void analog_eq::RunPeak(
    Dsp::BiquadPeak<2>& band, Stage stage, int first, double freq, double gain, double q, BandChain& chain)
{
    if (freq != smoother[first].state || gain != smoother[first + 1].state || q != smoother[first + 2].state) {
        const bool freqMoved = Step(first, freq);
        const bool gainMoved = Step(first + 1, gain);
        const bool qMoved = Step(first + 2, q);
        if (freqMoved || gainMoved || qMoved)
            Redesign(band, [&](Dsp::BiquadPeak<2>& f) {
                f.setup(smoother[first].state, smoother[first + 1].state, smoother[first + 2].state);
            });
    }
    if (smoother[first + 1].state != 0.0)
        Run(band, stage, chain);
}

void analog_eq::FollowLowPass()
{
    if (target.lpFreq != smoother[kLpFreq].state && Step(kLpFreq, target.lpFreq))
        Redesign(lowPass,
            [&](Dsp::ButterLowPass<2, 2>& f) { f.setup(kLowPassOrder, 1.0, smoother[kLpFreq].state); });
}

void analog_eq::DesignHighPass()
{
    Redesign(highPass,
        [&](Dsp::ButterHighPass<3, 2>& f) { f.setup(kHighPassOrder, 1.0, smoother[kHpFreq].state); });
    highPassSign_ = ResponseAtNyquist(highPass) < 0.0 ? -1.0 : 1.0;
}

void analog_eq::Process(double* buffer, int n)
{
    if (n <= 0)
        return;

    if (n != lastBlockSize) {
        lastBlockSize = n;
        // The time constant is counted in blocks; a block longer than a second gives k = 0
        // and a coefficient of exp(-inf) = 0, so every quantity jumps to its target.
        const int32_t k = sampleRate / n;
        const double c = std::exp(-1.0 / (k * kSmoothingSeconds));
        for (Smoother& s : smoother)
            s.coefficient = c;
    }

    block_ = buffer;
    blockFrames_ = n;
    ringingFloor_ = -1.0;

    // The bands that run are collected in order and run together (Dsp::StereoChain): the
    // same samples as one pass per band, with the bands' recurrences overlapping.
    BandChain chain(n, buffer);
    RunPeak(
        filterBand, kFilterStage, kFilterFreq, target.filterFreq, target.filterGain, target.filterQ, chain);

    if (bandOn.highPass) {
        if (target.hpFreq != smoother[kHpFreq].state && Step(kHpFreq, target.hpFreq))
            DesignHighPass();
        Run(highPass, kHighPassStage, chain);
        if (highPassSign_ < 0.0)
            chain.negate();
    }

    if (bandOn.lowPass && !shelfForcesLowPass) {
        FollowLowPass();
        Run(lowPass, kLowPassStage, chain);
    }

    if (target.highShelfFreq != smoother[kHighShelfFreq].state
        || target.highShelfGain != smoother[kHighShelfGain].state) {
        const bool freqMoved = Step(kHighShelfFreq, target.highShelfFreq);
        const bool gainMoved = Step(kHighShelfGain, target.highShelfGain);
        if (freqMoved || gainMoved)
            Redesign(highShelf, [&](Dsp::BiquadHighShelf<2>& f) {
                f.setup(smoother[kHighShelfFreq].state, smoother[kHighShelfGain].state, kHighShelfSlope);
            });
    }
    const double shelfGain = smoother[kHighShelfGain].state;
    if (shelfGain > 0.0) {
        shelfForcesLowPass = true;
        const double limit = (kShelfCapTopHz - shelfGain / 15.0 * kShelfCapHzPer15Db) / sampleRate;
        target.lpFreq = target.lpFreqParam > limit ? limit : target.lpFreqParam;
        FollowLowPass();
        Run(lowPass, kLowPassStage, chain);
    } else if (target.highShelfGain <= 0.0) {
        // The low-pass returns to its own switch only once the shelf's boost has died away.
        if (target.lpFreqHz == kLowPassOffHz) {
            bandOn.lowPass = false;
            shelfForcesLowPass = false;
        } else if (target.lpFreqHz < kLowPassOffHz) {
            bandOn.lowPass = true;
            target.lpFreq = target.lpFreqParam;
            shelfForcesLowPass = false;
        }
    }
    if (shelfGain != 0.0)
        Run(highShelf, kHighShelfStage, chain);

    RunPeak(
        highMid, kHighMidStage, kHighMidFreq, target.highMidFreq, target.highMidGain, target.highMidQ, chain);
    RunPeak(lowMid, kLowMidStage, kLowMidFreq, target.lowMidFreq, target.lowMidGain, target.lowMidQ, chain);

    if (target.lowShelfFreq != smoother[kLowShelfFreq].state
        || target.lowShelfGain != smoother[kLowShelfGain].state) {
        const bool freqMoved = Step(kLowShelfFreq, target.lowShelfFreq);
        const bool gainMoved = Step(kLowShelfGain, target.lowShelfGain);
        if (freqMoved || gainMoved)
            Redesign(lowShelf, [&](Dsp::BiquadLowShelf<2>& f) {
                f.setup(smoother[kLowShelfFreq].state, smoother[kLowShelfGain].state, kLowShelfSlope);
            });
    }
    if (smoother[kLowShelfGain].state != 0.0)
        Run(lowShelf, kLowShelfStage, chain);
    chain.run();
    ranLastBlock_ = ranThisBlock_;
    ranThisBlock_ = 0;

    if (saturationOn) {
        analogue.SetStereo(stereo);
        analogue.Process(buffer, n);
    }
}
