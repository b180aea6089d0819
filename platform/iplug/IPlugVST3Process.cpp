// The wrapper's audio path: processing set-up, the host's parameter changes and transport,
// host bypass, and the block itself in 32 or 64 bits around the plug-in's double path.
//
// The plug-in always gets two input and two output channels: a channel the host does not
// supply (the mono layout's second one) reads silence and writes into the wrapper's own
// buffer, and only the host's channels reach the host. 32-bit channels are converted into
// and out of double buffers; 64-bit ones are handed over as they are. A block longer than
// the size announced at set-up is processed in pieces of that size, so the audio path never
// allocates. Until setupProcessing has given a sample rate, a block is silence and the
// plug-in is not called.
//
// The output's silence flags tell the host which of its channels came out all zero, so that
// it can skip work downstream.
#include "platform/iplug/IPlugVST3.h"

#include "platform/vst3/ResultGuard.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The host's time information; without a context the host is taken as not playing.
TransportInfo TransportFrom(const ProcessContext* context)
{
    TransportInfo t;
    if (context == nullptr)
        return t;
    const uint32 state = context->state;
    t.playing = (state & ProcessContext::kPlaying) != 0;
    t.cycleActive = (state & ProcessContext::kCycleActive) != 0;
    t.samplePosition = static_cast<double>(context->projectTimeSamples);
    if (state & ProcessContext::kTempoValid)
        t.tempo = context->tempo;
    if (state & ProcessContext::kProjectTimeMusicValid)
        t.ppqPosition = context->projectTimeMusic;
    if (state & ProcessContext::kBarPositionValid)
        t.lastBarPosition = context->barPositionMusic;
    if (state & ProcessContext::kCycleValid) {
        t.cycleStart = context->cycleStartMusic;
        t.cycleEnd = context->cycleEndMusic;
    }
    if (state & ProcessContext::kTimeSigValid) {
        t.numerator = context->timeSigNumerator;
        t.denominator = context->timeSigDenominator;
    }
    return t;
}

template <class Sample> Sample** ChannelsOf(const AudioBusBuffers& bus);
template <> float** ChannelsOf<float>(const AudioBusBuffers& bus) { return bus.channelBuffers32; }
template <> double** ChannelsOf<double>(const AudioBusBuffers& bus) { return bus.channelBuffers64; }

// Channel c of the host's buffers for a bus of busChannels channels, or null when the host
// supplies none.
template <class Sample> Sample* HostChannel(const AudioBusBuffers* bus, int busChannels, int c)
{
    if (bus == nullptr || c >= std::min(bus->numChannels, busChannels))
        return nullptr;
    Sample** channels = ChannelsOf<Sample>(*bus);
    return channels ? channels[c] : nullptr;
}

// Bit c set for each channel out[c] whose n samples are all zero. Sound stops the scan at its
// first sample, so only a silent block costs a pass over its samples.
template <class Sample> uint64 SilenceFlagsOf(Sample* const (&out)[2], int32 n)
{
    uint64 flags = 0;
    for (int c = 0; c < 2; ++c) {
        if (out[c] != nullptr && std::all_of(out[c], out[c] + n, [](Sample s) { return s == Sample(0); }))
            flags |= uint64(1) << c;
    }
    return flags;
}

// Zeros in the host's channels of an output bus of busChannels channels, flagged as silent.
template <class Sample> void WriteSilence(AudioBusBuffers& bus, int busChannels, int32 n)
{
    uint64 flags = 0;
    for (int c = 0; c < 2; ++c) {
        if (Sample* out = HostChannel<Sample>(&bus, busChannels, c)) {
            std::fill(out, out + n, Sample(0));
            flags |= uint64(1) << c;
        }
    }
    bus.silenceFlags = flags;
}

} // namespace

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples() { return static_cast<uint32>(Identity().latency); }

uint32 PLUGIN_API IPlugVST3::getTailSamples() { return kNoTail; }

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
    return ResultOf([&]() -> tresult {
        const bool knownSize = setup.symbolicSampleSize == kSample32 || setup.symbolicSampleSize == kSample64;
        if (!knownSize || !std::isfinite(setup.sampleRate) || setup.sampleRate <= 0.0 || setup.maxSamplesPerBlock < 1)
            return kInvalidArgument;
        ScopedLock lock(Mutex());
        if (!blockBuffers_.Resize(setup.maxSamplesPerBlock))
            return kOutOfMemory;
        SetupProcessing(setup.sampleRate, setup.maxSamplesPerBlock);
        return kResultOk;
    });
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data)
{
    return ResultOf([&]() -> tresult {
        ScopedLock lock(Mutex());
        // Changes come before the block, also in a block without samples or buffers (hosts send
        // such blocks to deliver changes while stopped).
        ApplyHostChanges(data.inputParameterChanges);
        if (data.numSamples < 0)
            return kInvalidArgument;
        if (data.numSamples == 0 || data.numOutputs < 1 || data.outputs == nullptr)
            return kResultOk;
        const bool use64 = data.symbolicSampleSize == kSample64;
        if (!use64 && data.symbolicSampleSize != kSample32)
            return kInvalidArgument;
        if (!IsSetUp()) {
            // No module knows a sample rate yet.
            const int channels = buses_[kOutput].channels;
            use64 ? WriteSilence<double>(data.outputs[0], channels, data.numSamples)
                  : WriteSilence<float>(data.outputs[0], channels, data.numSamples);
            return kResultOk;
        }
        if (HostBypass()) {
            use64 ? CopyThrough<double>(data) : CopyThrough<float>(data);
            bypassedLastBlock_ = true;
            return kResultOk;
        }
        if (bypassedLastBlock_) {
            bypassedLastBlock_ = false;
            Reset();
        }
        SetHostTransport(TransportFrom(data.processContext));
        {
            // Values the plug-in sets inside this scope are its own changes of this block.
            struct ProcessingScope {
                bool& flag;
                explicit ProcessingScope(bool& f) : flag(f) { flag = true; }
                ~ProcessingScope() { flag = false; }
            } scope(processing_);
            use64 ? ProcessPieces<double>(data) : ProcessPieces<float>(data);
        }
        ReportPlugChanges(data.outputParameterChanges);
        return kResultOk;
    });
}

template <class Sample> void IPlugVST3::ProcessPieces(ProcessData& data)
{
    const AudioBusBuffers* inBus = data.numInputs > 0 ? data.inputs : nullptr;
    AudioBusBuffers& outBus = data.outputs[0];
    Sample* hostIn[2];
    Sample* hostOut[2];
    for (int c = 0; c < 2; ++c) {
        hostIn[c] = HostChannel<Sample>(inBus, buses_[kInput].channels, c);
        hostOut[c] = HostChannel<Sample>(&outBus, buses_[kOutput].channels, c);
    }

    blockBuffers_.ProcessInPieces(*this, hostIn, hostOut, data.numSamples);
    outBus.silenceFlags = SilenceFlagsOf(hostOut, data.numSamples);
}

template <class Sample> void IPlugVST3::CopyThrough(ProcessData& data)
{
    const AudioBusBuffers* inBus = data.numInputs > 0 ? data.inputs : nullptr;
    AudioBusBuffers& outBus = data.outputs[0];
    const auto n = static_cast<std::size_t>(data.numSamples);
    for (int c = 0; c < buses_[kOutput].channels; ++c) {
        Sample* out = HostChannel<Sample>(&outBus, buses_[kOutput].channels, c);
        if (out == nullptr)
            continue;
        const Sample* in = HostChannel<Sample>(inBus, buses_[kInput].channels, c);
        if (in == nullptr)
            std::fill(out, out + n, Sample(0));
        else if (in != out)
            std::memmove(out, in, n * sizeof(Sample));
    }
    outBus.silenceFlags = inBus ? inBus->silenceFlags : 0;
}
