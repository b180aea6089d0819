// The block chain: the only path on which audio passes through the plug-in.
//
// Runs on the host's audio thread under the per-instance lock the framework holds around
// it; it calls the parameter handler for 41, 42, 35 and 36 inside that lock. Allocates
// nothing for blocks up to the size announced at set-up; a larger block grows the buffers
// once and is processed whole.
#include "core/BufferOps.h"
#include "core/Levels.h"
#include "core/TarvixDuskline.h"
#include "platform/filters/Interleave.h"

#include <cmath>

namespace {

constexpr double kDenormalOffset = 1e-24;
// Input samples are limited to 120 dB above full scale.
constexpr double kInputLimit = 1e6;
constexpr double kPeakRiseMs = 0.0;
constexpr double kPeakFallMs = 1000.0;

bool IsOn(const IParam* param) { return param->Value() >= 0.5; }

// Phase reverse (when asked) and the anti-denormal offset that every sample gets before
// the module slots.
void InvertAndOffset(double* samples, int count, bool invert)
{
    BufferOps::ScaleAndOffset(samples, count, invert ? -1.0 : 1.0, kDenormalOffset);
}

// Feeds the largest magnitude of each channel to its smoother (left, right).
void FeedBlockPeaks(int nFrames, const double* buffer, PeakSmoother (&smoothers)[2])
{
    double peakLeft = 0.0, peakRight = 0.0;
    BlockPeaks(nFrames, buffer, &peakLeft, &peakRight);
    smoothers[0].Process(peakLeft);
    smoothers[1].Process(peakRight);
}

// The value the chain writes into a gain parameter: dB clamped into its range.
double ClampIntoRange(const IParam* param, double value)
{
    if (param->Min() > value)
        return param->Min();
    if (value > param->Max())
        return param->Max();
    return value;
}

} // namespace

void TarvixDuskline::ProcessStereoBlock(double** inputs, double** outputs, int nFrames)
{
    if (nFrames < 1)
        return;
    ++blockCount_;

    GetTime(&transport);
    if (!transport.playing)
        ForceAutoGainsOff();

    if (NInChannels() > 1) {
        equaliser.SetStereo(true);
        for (VCACompressor& c : vcaCompressors)
            c.SetStereo(true);
        for (VintageFETCompressor& c : fetCompressors)
            c.SetStereo(true);
        for (VintageOptoCompressor& c : optoCompressors)
            c.SetStereo(true);
    }

    if (nFrames != lastBlockSize)
        UpdateBlockRateCoefficients(nFrames);

    ReserveBlockBuffers(nFrames);
    double* buffer = workBuffer_.data();
    const int nSamples = 2 * nFrames;
    Dsp::interleave(nFrames, buffer, inputs[0], inputs[1]);
    // A NaN or infinite sample would poison every filter and envelope for the rest of the
    // instance's life; it enters the chain as silence instead. A finite sample far beyond any
    // signal overflows squares and single-precision steps inside the modules, or drives their
    // envelopes so far that they take many seconds to come back: it enters limited.
    BufferOps::ReplaceNonFiniteAndLimit(buffer, nSamples, kInputLimit);

    if (IsOn(GetParam(ParamIndex::AutoInputGain)))
        RunAutoGain(autoInputTracker, ParamIndex::InputGain, nFrames);

    // The input meter's follower runs at the end, side by side with the output's, over this
    // copy.
    double* chainInput = chainInput_.data();
    BufferOps::ScaleAndCopy(buffer, chainInput, nSamples, inputGainLinear);
    FeedBlockPeaks(nFrames, buffer, inputPeak);

    const bool bypass = IsOn(GetParam(ParamIndex::Bypass));
    if (!bypass) {
        InvertAndOffset(buffer, nSamples, IsOn(GetParam(ParamIndex::ReversePhase)));
        deferSlotMeters_ = true;
        for (int position = 0; position < 3; ++position) {
            switch (static_cast<ChainModule>(chainSlots[position])) {
            case ChainModule::Dynamics1: ProcessDynamicsSlot(buffer, nFrames, 0); break;
            case ChainModule::Dynamics2: ProcessDynamicsSlot(buffer, nFrames, 1); break;
            case ChainModule::Eq: ProcessEqSlot(buffer, nFrames); break;
            default: break;
            }
        }
        deferSlotMeters_ = false;
        if (IsOn(GetParam(ParamIndex::AutoOutputGain)))
            RunAutoGain(autoOutputTracker, ParamIndex::OutputGain, nFrames);
        BufferOps::Scale(buffer, nSamples, outputGainLinear);
    }
    FeedBlockPeaks(nFrames, buffer, outputPeak);
    // The slots' followers and the main pair side by side; then the slots' sends.
    FlushSlotMeters(nFrames, &inputVu, chainInput, &outputVu, buffer);

    Dsp::deinterleave(nFrames, outputs[0], outputs[1], buffer);

    if (Graphics())
        SendMainMeters();
}

void TarvixDuskline::ForceAutoGainsOff()
{
    // Both automatic gains work only while the host plays: a stopped transport switches them
    // off in every block, shows it on their switches and resets the trackers. The host is told
    // of a switch that was on.
    constexpr int kAutoGains[2] = {ParamIndex::AutoInputGain, ParamIndex::AutoOutputGain};
    for (int idx : kAutoGains) {
        IParam* param = GetParam(idx);
        const double before = param->Value();
        param->SetClamped(0.0);
        if (param->Value() != before)
            InformHostOfParamChange(idx);
    }
    for (int idx : kAutoGains)
        PushParamToEditor(idx, 0.0);
    for (int idx : kAutoGains)
        ApplyParameterChange(idx);
}

void TarvixDuskline::UpdateBlockRateCoefficients(int nFrames)
{
    // Truncated: a block longer than a second gives 0, so the smoothers follow each block's
    // peak exactly and the holds show the current block.
    const int blocksPerSecond = static_cast<int>(SampleRate() / nFrames);
    for (PeakSmoother* smoother : {&inputPeak[0], &inputPeak[1], &outputPeak[0], &outputPeak[1]})
        smoother->Setup(blocksPerSecond, kPeakRiseMs, kPeakFallMs);
    for (PeakHold& hold : peakHolds)
        hold.blocksPerSecond = blocksPerSecond;
    lastBlockSize = nFrames;
}

void TarvixDuskline::RunAutoGain(AutoGainDetector& tracker, int gainParamIdx, int nFrames)
{
    const double* buffer = workBuffer_.data();
    double* mono = monoScratch_.data();
    for (int i = 0; i < nFrames; ++i)
        mono[i] = (buffer[2 * i] + buffer[2 * i + 1]) * 0.5;
    const double g = tracker.Measure(nFrames, mono);
    IParam* gainParam = GetParam(gainParamIdx);
    const double before = gainParam->Value();
    // A gain of 0 is minus infinity decibels and so the parameter's minimum.
    gainParam->Set(ClampIntoRange(gainParam, Levels::ToDb(g)));
    ApplyParameterChange(gainParamIdx);
    if (gainParam->Value() != before)
        InformHostOfParamChange(gainParamIdx);
}

void TarvixDuskline::ReserveBlockBuffers(int nFrames)
{
    if (nFrames <= reservedFrames_)
        return;
    reservedFrames_ = nFrames;
    const std::size_t frames = static_cast<std::size_t>(nFrames);
    for (std::vector<double>* frameBuffer : { &workBuffer_, &chainInput_ }) {
        if (frameBuffer->size() < 2 * frames)
            frameBuffer->resize(2 * frames);
    }
    for (auto& copies : slotMeterCopies_) {
        for (std::vector<double>& copy : copies) {
            if (copy.size() < 2 * frames)
                copy.resize(2 * frames);
        }
    }
    if (monoScratch_.size() < frames)
        monoScratch_.resize(frames);
}
