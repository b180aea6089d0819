/*
 * Implements the bundle harness: starting and stopping a processing session on a loaded instance,
 * setting plain values without leaving them queued, building one-point change sets, and calling
 * process() by hand over host-owned buffers. HostBlock keeps both 32- and 64-bit channel buffers
 * and picks one pair per call from the flag given at construction. A test therefore builds the
 * block, fills its input with SetInput or SetStereoTestInput, calls Run, and reads Output.
 * TestSignal gives the same samples on every run because its noise comes from a seeded integer
 * generator.
 */
#include "tests/vst3_plugin/BundleHarness.h"

#include "tools/host/HostError.h"
#include "tools/host/HostObject.h"

#include <cmath>
#include <numbers>

namespace bundle_test {

using tdl::host::Check;

void StartProcessing(PluginInstance& plugin, const ProcessingSetup& setup)
{
    // The output takes the same arrangement as the input, so a one-channel setup asks for mono to
    // mono and a two-channel setup asks for stereo to stereo.
    SpeakerArrangement in = SpeakerArr::ForChannelCount(setup.channels);
    SpeakerArrangement out = in;
    Check(plugin.Processor()->setBusArrangements(&in, 1, &out, 1), "setBusArrangements");
    // The calls follow the host sequence: arrangements and setup while inactive, then activation,
    // then processing. Check turns any failed step into an error that names the step.
    ProcessSetup processSetup{kRealtime, setup.use64 ? kSample64 : kSample32, setup.maxBlock, setup.sampleRate};
    Check(plugin.Processor()->setupProcessing(processSetup), "setupProcessing");
    Check(plugin.Component()->setActive(1), "setActive");
    Check(plugin.Processor()->setProcessing(1), "setProcessing");
}

void StopProcessing(PluginInstance& plugin)
{
    // Undoes the start in reverse: processing stops before the component is deactivated.
    Check(plugin.Processor()->setProcessing(0), "setProcessing");
    Check(plugin.Component()->setActive(0), "setActive");
}

void SetPlain(PluginInstance& plugin, const char* title, double plain)
{
    plugin.SetParameterPlain(title, plain);
    // Empties the instance's pending changes after the set, so nothing from this call stays queued
    // for a later block.
    plugin.PendingChanges().clear();
}

IPtr<tdl::host::ParameterChanges> MakeChanges(std::initializer_list<std::pair<ParamID, double>> changes)
{
    // Four points per queue: the one added below and three more.
    auto set = tdl::host::MakeHostObject<tdl::host::ParameterChanges>(static_cast<int32>(changes.size()), 4);
    for (const auto& [id, value] : changes) {
        int32 index = 0;
        // index only receives an output from both calls; every point sits at sample offset 0.
        set->addParameterData(id, index)->addPoint(0, value, index);
    }
    return set;
}

HostBlock::HostBlock(int channels, int32 capacity, bool use64) : channels_(channels), use64_(use64)
{
    const auto size = static_cast<std::size_t>(capacity);
    // Both sample sizes get buffers whatever use64 says, and SetInput fills both, so either path
    // of Run reads the same input.
    for (int c = 0; c < channels; ++c) {
        in32_.emplace_back(size);
        out32_.emplace_back(size);
        in64_.emplace_back(size);
        out64_.emplace_back(size);
    }
    // Pointers are taken once every channel vector exists; nothing later resizes them, so the
    // pointer arrays stay valid for the block's life.
    for (int c = 0; c < channels; ++c) {
        inPtr32_.push_back(in32_[c].data());
        outPtr32_.push_back(out32_[c].data());
        inPtr64_.push_back(in64_[c].data());
        outPtr64_.push_back(out64_[c].data());
    }
    // By default the transport plays at 120 beats per minute; tests change context or clear
    // withContext.
    context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid;
    context.tempo = 120.0;
}

void HostBlock::SetInput(int c, const double* samples, int32 n)
{
    // Writes n samples of channel c into both buffers, the float copy rounded from the double; n
    // must not exceed the capacity.
    for (int32 i = 0; i < n; ++i) {
        in64_[c][i] = samples[i];
        in32_[c][i] = static_cast<float>(samples[i]);
    }
}

double HostBlock::Output(int c, int32 i) const { return use64_ ? out64_[c][i] : out32_[c][i]; }

tresult HostBlock::Run(IAudioProcessor* processor, int32 n, IParameterChanges* changes)
{
    AudioBusBuffers in{};
    AudioBusBuffers out{};
    in.numChannels = out.numChannels = channels_;
    // Every bit is set before the call, so outputSilenceFlags shows which flags the plug-in
    // cleared.
    out.silenceFlags = ~uint64(0);
    if (use64_) {
        in.channelBuffers64 = inPtr64_.data();
        out.channelBuffers64 = outPtr64_.data();
    } else {
        in.channelBuffers32 = inPtr32_.data();
        out.channelBuffers32 = outPtr32_.data();
    }
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = use64_ ? kSample64 : kSample32;
    data.numSamples = n;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    data.inputParameterChanges = changes;
    data.outputParameterChanges = outputChanges;
    // When withContext is false, the plug-in receives a null context.
    data.processContext = withContext ? &context : nullptr;
    const tresult result = processor->process(data);
    outputSilenceFlags = out.silenceFlags;
    return result;
}

tresult HostBlock::RunEmpty(IAudioProcessor* processor, IParameterChanges* changes)
{
    ProcessData data{};
    data.processMode = kRealtime;
    // No buses and zero samples; only the change set reaches the plug-in.
    data.symbolicSampleSize = kSample32;
    data.inputParameterChanges = changes;
    return processor->process(data);
}

std::vector<double> TestSignal(int channel, std::int64_t frames, double sampleRate)
{
    std::vector<double> samples(static_cast<std::size_t>(frames));
    const double freqHz = channel == 0 ? 220.0 : 330.0;
    // Each channel starts its noise from its own seed, so left and right noise differ, as do their
    // tones (220 Hz on channel 0, 330 Hz on the others).
    std::uint32_t noise = 0x12345678u + static_cast<std::uint32_t>(channel);
    for (std::int64_t i = 0; i < frames; ++i) {
        noise = noise * 1664525u + 1013904223u;
        // The top 24 of the 32 state bits, divided by 2^24, lie in [0, 1). Shifted to [-0.5, 0.5)
        // and scaled by 0.02 below, the noise stays within ±0.01 around a 0.5 sine, so no sample
        // exceeds 0.51.
        const double n = static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
        const double t = static_cast<double>(i) / sampleRate;
        samples[static_cast<std::size_t>(i)] = 0.5 * std::sin(2.0 * std::numbers::pi * freqHz * t) + 0.02 * n;
    }
    return samples;
}

StereoSignal SetStereoTestInput(HostBlock& block, int32 n, double sampleRate)
{
    // Returning the signal lets a test compare the output against exactly the input it set.
    StereoSignal signal {TestSignal(0, n, sampleRate), TestSignal(1, n, sampleRate)};
    block.SetInput(0, signal.left.data(), n);
    block.SetInput(1, signal.right.data(), n);
    return signal;
}

} // namespace bundle_test
